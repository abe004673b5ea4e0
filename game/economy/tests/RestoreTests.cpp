// Restoring the bought zones at start, and the set-up faults reported then.

#include "BuyZoneWorld.h"

using namespace game;
using namespace game::testing;

namespace {

// Notes the order in which the objects it sits on are switched on.
class SwitchOnRecorder : public platform::Component {
public:
    // Null until the fixture assigns it just after AddComponent returns. OnEnable uses it
    // unchecked, so the recorder belongs on a house that is still switched off.
    std::vector<std::string>* order = nullptr;
    void OnEnable() override { order->push_back(object().name()); }
};

// Three zones with ids 10, 20 and 30, each priced at 5 wood. SetUp does not call Start, so that a
// test can still change the specs and the start record.
struct Restore : BuyZoneWorld {
    std::vector<std::string> switchedOn;

    void SetUp() override {
        specs = {{"First", 10, 1, {{ResourceType::Wood, 5}}, "first"},
                 {"Second", 20, 1, {{ResourceType::Wood, 5}}, "second"},
                 {"Third", 30, 1, {{ResourceType::Wood, 5}}, "third"}};
        onZoneBuilt = [this](Zone& z) {
            z.house->AddComponent<SwitchOnRecorder>().order = &switchedOn;
        };
        startRecord->EnsureResourceCounters();
        // Enough wood to pay for all three zones, so a wrongly charged restore would go through
        // and show in the count.
        startRecord->ResourceConfigurations->at(0).AmountResource = 50;
    }
};

TEST_F(Restore, BoughtZonesAreCompletedInListOrderWithoutChargeSaveOrEvents) {
    // Bought second, then first (purchase order); 999 belongs to no zone.
    startRecord->BuyPlayerSaveId = std::vector<std::int32_t>{20, 999, 10};
    Start();
    // The record holds 20 before 10, so restoring in purchase order would put SecondHouse first.
    EXPECT_EQ(switchedOn, (std::vector<std::string>{"FirstHouse", "SecondHouse"}))
        << "restored in the order of the zone list";
    EXPECT_FALSE(zones[0].controller->object().activeSelf());
    EXPECT_FALSE(zones[1].controller->object().activeSelf());
    EXPECT_TRUE(zones[2].controller->object().activeSelf());
    EXPECT_FALSE(zones[2].house->activeSelf());
    // Charging for the two restored zones would leave 40.
    EXPECT_EQ(Count(ResourceType::Wood), 50);
    EXPECT_EQ(record().level, 1);
    EXPECT_EQ(bought(), (std::vector<std::int32_t>{20, 999, 10})) << "the record is left as it is";
    for (const std::string& call : Calls(sdk().firstKept()))
        EXPECT_EQ(call.find("customEvent"), std::string::npos) << call;
    for (const std::string& call : Calls(sdk().firstKept()))
        EXPECT_EQ(call.find("progressionComplete"), std::string::npos) << call;
    // Frames pass before the check so that a save put off to a later frame is caught as well.
    Frames(2);
    EXPECT_TRUE(saved.empty());
}

TEST_F(Restore, ARecordWithoutTheBoughtListGetsAnEmptyOneAndCanBuy) {
    // Resets the optional itself, which differs from a list that is present but empty.
    startRecord->BuyPlayerSaveId.reset();
    Start();
    ASSERT_TRUE(record().BuyPlayerSaveId.has_value());
    EXPECT_TRUE(bought().empty());
    EXPECT_TRUE(switchedOn.empty());
    FillRing(zones[1]);
    ASSERT_TRUE(panel.button->Click().clicked());
    EXPECT_EQ(bought(), std::vector<std::int32_t>{20});
}

TEST_F(Restore, SharedIdsPricesLongerThanThePanelAndRepeatedLinesAreReportedAtStart) {
    specs[2].id = 10;
    // One line too many for the panel, and all of them Stone, so this single change causes two of
    // the reports below.
    specs[1].price.assign(kPriceBlocks + 1, {ResourceType::Stone, 1});
    captureLog = true;
    Start();
    EXPECT_TRUE(log->ContainsError("'First' and 'Third' share the id 10"));
    EXPECT_TRUE(log->ContainsError("zone 'Second' has 4 lines but its panel only 3"));
    EXPECT_TRUE(log->ContainsError("price 'SecondPrice' of zone 'Second' lists Stone on more"));
    // One report for each fault: the repeated Stone is named once, not once per extra line.
    EXPECT_EQ(log->CountErrors(), 3u);

    Give(ResourceType::Stone, 10);
    FillRing(zones[1]);
    // Index 2 is the last of the panel's three blocks; the fourth price line has none.
    EXPECT_EQ(panel.blocks[2].amount->text, "1") << "the blocks there are, filled";
}

} // namespace
