// The quest flow: a queued quest flies in, is followed, shakes when complete
// and pays its reward once on the way back to idle.

#include "QuestField.h"

#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"

#include "testing/AllocationCounter.h"

#include <cmath>
#include <string>

using namespace game;
using namespace game::testing;
using platform::Vec3;

namespace {

// The rewards are all wood but differ (7, 11 and 13), so the gain in wood tells which quests have
// paid.
struct Flow : QuestField {
    MoneyResourceQuest money;
    StoneResourceQuest stone;
    WheatResourceQuest wheat;

    void SetUp() override {
        StartQuests();
        // The casts give the braced list a single element type; three different pointer types
        // could not be deduced.
        for (HoldResourceQuest* q :
             {static_cast<HoldResourceQuest*>(&money), static_cast<HoldResourceQuest*>(&stone),
              static_cast<HoldResourceQuest*>(&wheat)}) {
            q->AddResource = ResourceType::Wood;
            q->questSprite = "icon";
        }
        money.SetAssetName("Money");
        money.AddResourceAmount = 7;
        // Set after the loop, which gives every quest the same icon, so that the panel's picture
        // can be traced to this quest.
        money.questSprite = "icon-money";
        stone.SetAssetName("Stone");
        stone.AddResourceAmount = 11;
        wheat.SetAssetName("Wheat");
        wheat.AddResourceAmount = 13;
    }
    std::string State() const { return flow->StateName(); }
    // Frames until the state is no longer `state` (at most `limit`); the number run.
    int RunWhile(const std::string& state, int limit = 200) {
        int frames = 0;
        // Returns 0 if the flow is already in another state. Reaching the limit is not reported as
        // a failure, so callers check the state afterwards.
        while (State() == state && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
    Vec3 PanelAt() const { return view.panel->transform().position(); }
};

TEST_F(Flow, AQuestAlreadyCompleteStillFliesInFullyThenShakesAndPaysOnceAtTheSwitchToIdle) {
    money.InitializeQuest(0); // held at once
    const std::int32_t wood = Count(ResourceType::Wood);
    flow->StartNewQuest(&money);
    EXPECT_FALSE(view.panel->activeSelf()) << "taken at the next frame";
    Run(1);
    ASSERT_EQ(State(), "enable");
    EXPECT_TRUE(view.panel->activeSelf());
    EXPECT_EQ(view.title->text, "Clear zone");
    EXPECT_EQ(view.icon->picture, "icon-money");
    EXPECT_EQ(view.progress->text, "Get money. 0/0 earned");
    EXPECT_EQ(view.panel->transform().localScale(), kStartScale);
    EXPECT_EQ(PanelAt(), kFrom);

    // The fly-in: 0.6 s still, then 0.6 s of flight; it first advances a frame
    // after it was made, and the machine sees it done at the next frame.
    Run(9);
    // Ten frames after the quest was queued, the nine since the entry make 0.5625 s, just short of
    // the still time.
    EXPECT_EQ(PanelAt(), kFrom) << "0.6 s of stillness first";
    // Frames in enable, the one that entered it included.
    const int enable = 1 + 9 + RunWhile("enable");
    // 1.2 s is 19.2 frames, rounded up to 20. One more passes before the animation first advances
    // and one before the machine sees it finished, which makes 22.
    EXPECT_EQ(enable, static_cast<int>(std::ceil(1.2f / kDt)) + 2);
    EXPECT_EQ(State(), "active");
    // The end position is reached by calculation, so it is compared with a tolerance, unlike the
    // untouched start position.
    EXPECT_LT(glm::distance(PanelAt(), kTo), 1e-3f);
    EXPECT_FLOAT_EQ(view.panel->transform().localScale().x, 1.f);

    Run(1);
    EXPECT_EQ(State(), "disable") << "straight to the shake in the next frame";
    // The 0.7 s shake, seen done at the frame after it ends.
    const int shake = static_cast<int>(std::ceil(0.7f / kDt)) + 1;
    // 0.7 s is 11.2 frames, rounded up to 12, plus one to be noticed: 13. Twelve run here and the
    // last one below, to catch the exact frame of the payment.
    Run(shake - 1);
    EXPECT_EQ(State(), "disable");
    EXPECT_EQ(Count(ResourceType::Wood), wood) << "nothing paid before the shake ends";
    Run(1);
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(Count(ResourceType::Wood), wood + 7) << "paid at the switch to idle";
    EXPECT_FALSE(view.panel->activeSelf());
    RunFor(2.f);
    EXPECT_EQ(Count(ResourceType::Wood), wood + 7) << "once";
}

// The fault it guards: a node replayed after a restart showed its quests again,
// and each paid its reward again (a restart farmed rewards).
TEST_F(Flow, ANumberedQuestPaysOncePerRecordAndAnUnnumberedOneEachTimeItEnds) {
    struct Case {
        int number;       // questNumber; 0: not kept
        bool finished;    // the tutorial is finished
        int paidOnSecond; // what the second showing pays
        bool kept;        // the number is in the record afterwards
    };
    // clang-format off
    const Case cases[] = {
        {4, false, 0, true},   // paid once, kept
        {0, false, 7, false},  // no number: paid each time
        {4, true, 7, false},   // after the tutorial nothing is kept
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        record().paidQuests.clear();
        record().isTutorialFinish = c.finished;
        money.questNumber = c.number;
        money.InitializeQuest(0);
        const auto show = [&] {
            const std::int32_t before = Count(ResourceType::Wood);
            flow->StartNewQuest(&money);
            Run(1);
            RunWhile("enable");
            RunWhile("active");
            RunWhile("disable");
            return Count(ResourceType::Wood) - before;
        };
        EXPECT_EQ(show(), 7);
        EXPECT_EQ(show(), c.paidOnSecond);
        EXPECT_EQ(record().paidQuests == std::vector<std::int32_t>{4}, c.kept);
    }
}

TEST_F(Flow, InTheFrameTheQuestIsFoundCompleteTheLineAndBarKeepThePreviousFrame) {
    TutorialZone::Resources trees = {Resource("T1", Vec3(3.f, 0.f, 9.f)),
                                     Resource("T2", Vec3(-3.f, 0.f, 9.f))};
    DestroyResourceQuest quest;
    quest.InitializeQuest(trees);
    flow->StartNewQuest(&quest);
    RunWhile("idle");
    RunWhile("enable");
    ASSERT_EQ(State(), "active");
    // The line is first read after a frame spent in active.
    Run(1);
    EXPECT_EQ(view.progress->text, "Clear zone. 0/2 resource destroyed");

    Break(trees[0]);
    Run(1);
    EXPECT_EQ(view.progress->text, "Clear zone. 1/2 resource destroyed");
    EXPECT_FLOAT_EQ(view.bar->fillAmount(), 0.5f);

    // Completion is acted on before the line and the bar are refreshed, so "2/2" and a full bar
    // never reach the panel.
    Break(trees[1]);
    Run(1);
    EXPECT_EQ(State(), "disable");
    EXPECT_EQ(view.progress->text, "Clear zone. 1/2 resource destroyed");
    EXPECT_FLOAT_EQ(view.bar->fillAmount(), 0.5f);
}

TEST_F(Flow, CompletionIsAnnouncedOnceInTheFrameTheQuestIsFoundComplete) {
    std::vector<std::pair<Quest*, std::string>> done; // the quest and the state then
    // The state is read inside the handler, so "disable" shows that the switch has already
    // happened when listeners are told.
    flow->OnQuestCompleted.Subscribe([&](Quest& q) { done.emplace_back(&q, State()); });
    money.InitializeQuest(0); // held at once
    flow->StartNewQuest(&money);
    RunWhile("idle");
    RunWhile("enable");
    EXPECT_TRUE(done.empty()) << "nothing while flying in";
    RunWhile("active");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], (std::pair<Quest*, std::string>{&money, "disable"}));
    RunFor(2.f);
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(done.size(), 1u) << "once per quest";
}

TEST_F(Flow, ASecondQueuedQuestReplacesTheFirstThatWasNotYetTaken) {
    // A need of 100 keeps this quest on show until the money is handed out below.
    money.InitializeQuest(100);
    flow->StartNewQuest(&money);
    RunWhile("idle");
    RunWhile("enable");
    ASSERT_EQ(flow->QuestOnShow(), &money);

    // Both are complete from the start, so either would pay if it were ever shown. There is one
    // waiting place, and the second call overwrites the first.
    stone.InitializeQuest(0);
    wheat.InitializeQuest(0);
    flow->StartNewQuest(&stone);
    flow->StartNewQuest(&wheat);
    RunFor(1.f);
    EXPECT_EQ(State(), "active") << "the quest on show is not cut short";

    const std::int32_t wood = Count(ResourceType::Wood);
    Give(ResourceType::Money, 100);
    RunWhile("active");
    RunWhile("disable");
    EXPECT_EQ(Count(ResourceType::Wood), wood + 7);
    // Idle lasts until the next frame, which takes the waiting quest and empties nextQuest.
    Run(1);
    EXPECT_EQ(State(), "enable");
    EXPECT_EQ(flow->QuestOnShow(), &wheat);
    EXPECT_FALSE(flow->nextQuest);

    // Four seconds are 64 frames. A quest that is already complete needs about 36: 22 to fly in, 1
    // in active and 13 to shake.
    RunFor(4.f);
    EXPECT_EQ(State(), "idle");
    // 7 and 13 are paid; the 11 of the stone quest would show here if it had run.
    EXPECT_EQ(Count(ResourceType::Wood), wood + 7 + 13) << "the replaced quest is never shown";
}

TEST_F(Flow, IdleCostsNothingAndFollowingAQuestAllocatesOnlyWhenItsNumbersChange) {
    Run(1);
    EXPECT_TRUE(flow->isSleeping()) << "idle with nothing queued";

    money.InitializeQuest(1000);
    flow->StartNewQuest(&money);
    // Queuing wakes the flow at once, before any frame. A sleeping flow would otherwise not get to
    // take the quest.
    EXPECT_FALSE(flow->isSleeping());
    RunWhile("idle");
    RunWhile("enable");
    // These frames let the first progress line be built before counting starts, so that only the
    // steady state is measured.
    Run(30);
    ASSERT_EQ(State(), "active");

    const std::uint64_t before = bench::AllocationCount();
    Run(100);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(view.progress->text, "Get money. 0/1000 earned");
}

} // namespace
