// Townspeople in the small test town: where they go, when they are hidden,
// and how their random choices follow the seed.

#include "TownWorld.h"

#include "platform/scene/ObjectPath.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// The states a state may hand over to, as the townsperson's table has them.
bool MayFollow(const std::string& from, const std::string& to) {
    static const std::map<std::string, std::set<std::string>> next = {
        {"homeState", {"helperMoveToTargetHouse", "helperMoveToFreeState"}},
        {"helperMoveToTargetHouse", {"happyAnimation", "helperMoveBackHouse"}},
        {"happyAnimation", {"visitState"}},
        {"visitState", {"helperMoveBackHouse"}},
        {"helperMoveBackHouse", {"homeState"}},
        {"helperMoveToFreeState",
         {"nearHouseAnimation_1", "nearHouseAnimation_2", "nearHouseAnimation_3"}},
        {"nearHouseAnimation_1", {"helperMoveBackHouse"}},
        {"nearHouseAnimation_2", {"helperMoveBackHouse"}},
        {"nearHouseAnimation_3", {"helperMoveBackHouse"}}};
    const auto it = next.find(from);
    return it != next.end() && it->second.count(to) > 0;
}

std::string PathOr(const HouseNPc* house, const char* none) {
    return house ? platform::ObjectPath(house->object()) : none;
}

// Follows one townsperson frame by frame: each state it enters (with the game
// time and where it stood), the house it set out to visit, and the first
// breach of the rules that hold in every frame: the model is hidden exactly
// inside, the townsperson never stands on a house lot, each change of state
// is one the table allows.
struct Watch {
    struct Entry {
        std::string state;
        double time;
        platform::Vec3 position;
        std::string target; // the house chosen at that moment, or "-"
    };

    Watch(TownWorld& world, CityNPCStateMachine& npc) : world(world), npc(npc) {}

    TownWorld& world;
    CityNPCStateMachine& npc;
    std::vector<Entry> entries;
    std::string breach;

    void operator()() {
        if (!npc.isLive() || !npc.CurrentStateName()) return;
        const std::string state(StateOf(npc));
        const platform::Vec3 p = npc.transform().position();
        if (breach.empty() && npc.IsModelShown() == IsInside(state))
            breach = "model shown " + std::to_string(npc.IsModelShown()) + " in " + state;
        if (breach.empty() && DistanceToLots(p) <= 0.f)
            breach = "on a house lot at " + std::to_string(p.x) + ", " + std::to_string(p.z);
        if (!entries.empty() && entries.back().state == state) return;
        if (breach.empty() && !entries.empty() && !MayFollow(entries.back().state, state))
            breach = entries.back().state + " -> " + state;
        entries.push_back(
            {state, world.engine->time().time, p, PathOr(npc.targetHouse.get(), "-")});
    }
    // The houses it set out for, in order.
    std::vector<std::string> Visits() const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.state == "helperMoveToTargetHouse") out.push_back(e.target);
        return out;
    }
    int Count(const std::string& state) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.state == state; }));
    }
};

platform::Vec3 At(TownWorld& world, const std::string& path) {
    return world.Find(path).transform().position();
}

TEST(Townspeople, WithOnlyItsHomeBuiltATownspersonAlternatesBetweenHomeAndItsIdleSpot) {
    TownWorld world;
    Watch folk{world, world.Npc("Folk")};
    folk();
    world.Run(120.f, [&] {
        folk();
        return true;
    });
    EXPECT_EQ(folk.breach, "");
    EXPECT_TRUE(folk.Visits().empty()) << "no other house is built";
    EXPECT_GE(folk.Count("helperMoveToFreeState"), 7);

    const platform::Vec3 door = At(world, "Houses/Home/Door");
    const platform::Vec3 spot = At(world, "Spots/Folk");
    for (std::size_t i = 0; i + 1 < folk.entries.size(); ++i) {
        const Watch::Entry& e = folk.entries[i];
        const double stay = folk.entries[i + 1].time - e.time;
        if (e.state == "homeState") {
            // Nothing to visit: it steps out after the full wait, however the
            // choice count-down ran meanwhile.
            EXPECT_NEAR(stay, CityNPCStateMachine::timerSpawnHelper, 1.5 * kFrame) << i;
            EXPECT_LT(glm::distance(e.position, door), CityNPCStateMachine::kStopDistance) << i;
        } else if (e.state.rfind("nearHouseAnimation_", 0) == 0) {
            EXPECT_NEAR(stay, CityNPCStateMachine::timerTargetHouse, 1.5 * kFrame) << i;
            EXPECT_LT(glm::distance(e.position, spot), CityNPCStateMachine::kStopDistance) << i;
        }
    }
}

TEST(Townspeople, TownspeopleVisitOnlyBuiltHousesOtherThanTheirHome) {
    TownWorld world;
    world.Build("Bakery"); // its baker moves in with it
    Watch folk{world, world.Npc("Folk")};
    Watch baker{world, world.Npc("Houses/Bakery/Baker")};
    const auto watch = [&] {
        folk();
        baker();
        return true;
    };
    world.Run(200.f, watch);
    const std::vector<std::string> folkBefore = folk.Visits();
    const std::vector<std::string> bakerBefore = baker.Visits();
    ASSERT_FALSE(folkBefore.empty());
    ASSERT_FALSE(bakerBefore.empty());
    for (const std::string& house : folkBefore)
        EXPECT_EQ(house, "Houses/Bakery");
    for (const std::string& house : bakerBefore)
        EXPECT_EQ(house, "Houses/Home");

    world.Build("Mill");
    world.Run(400.f, watch);
    EXPECT_EQ(folk.breach, "");
    EXPECT_EQ(baker.breach, "");
    const std::vector<std::string> folkAll = folk.Visits();
    const std::vector<std::string> bakerAll = baker.Visits();
    const std::set<std::string> folkLater(folkAll.begin() + folkBefore.size(), folkAll.end());
    const std::set<std::string> bakerLater(bakerAll.begin() + bakerBefore.size(), bakerAll.end());
    EXPECT_EQ(folkLater, (std::set<std::string>{"Houses/Bakery", "Houses/Mill"}));
    EXPECT_EQ(bakerLater, (std::set<std::string>{"Houses/Home", "Houses/Mill"}));

    // Every cheer is at the door of the house visited.
    for (const Watch* w : {&folk, &baker}) {
        for (const Watch::Entry& e : w->entries) {
            if (e.state != "happyAnimation") continue;
            EXPECT_LT(glm::distance(e.position, At(world, e.target + "/Door")),
                      CityNPCStateMachine::kStopDistance)
                << e.target;
        }
    }
}

TEST(Townspeople, AHouseChosenWhileOutAtTheIdleSpotIsDroppedOnArrivalHome) {
    TownWorld world;
    CityNPCStateMachine& npc = world.Npc("Folk");
    Watch folk{world, npc};
    world.Run(30.f, [&] {
        folk();
        return StateOf(npc) != "helperMoveToFreeState";
    });
    ASSERT_EQ(StateOf(npc), "helperMoveToFreeState");
    // Built while it is out: its count-down runs out before it is home again.
    world.Build("Bakery");
    world.Run(30.f, [&] {
        folk();
        return StateOf(npc) != "homeState";
    });
    ASSERT_EQ(StateOf(npc), "homeState");
    const auto chosenOut = std::find_if(folk.entries.begin(), folk.entries.end(),
                                        [](const Watch::Entry& e) { return e.target != "-"; });
    ASSERT_NE(chosenOut, folk.entries.end()) << "a house was chosen on the way";
    EXPECT_NE(chosenOut->state, "homeState");
    EXPECT_EQ(npc.targetHouse.get(), nullptr) << "forgotten on arrival";
    // Restarted at 3 or 5 s; the frame of arrival already counts.
    const float restarted = npc.searchCooldown + kFrame;
    EXPECT_TRUE(std::abs(restarted - CityNPCStateMachine::timerTargetHouse) < 1e-4f ||
                std::abs(restarted - CityNPCStateMachine::timerSpawnHelper) < 1e-4f)
        << npc.searchCooldown;

    // It stays in until the new count-down has run out: no walk to the
    // house chosen before.
    const double home = world.engine->time().time;
    world.Run(10.f, [&] {
        folk();
        return StateOf(npc) == "homeState";
    });
    EXPECT_GE(world.engine->time().time - home, CityNPCStateMachine::timerTargetHouse - kFrame);
    EXPECT_EQ(folk.breach, "");
}

TEST(Townspeople, AVisitToAHouseUnbuiltOnTheWayEndsAtItsDoorWithTheWalkHome) {
    struct Case {
        bool unbuild;
        const char* atTheDoor;
    };
    for (const Case c : {Case{true, "helperMoveBackHouse"}, Case{false, "happyAnimation"}}) {
        TownWorld world;
        world.Build("Bakery");
        CityNPCStateMachine& npc = world.Npc("Folk");
        world.Run(60.f, [&] { return StateOf(npc) != "helperMoveToTargetHouse"; });
        ASSERT_EQ(StateOf(npc), "helperMoveToTargetHouse");
        world.Run(0.5f); // on its way
        if (c.unbuild) world.Build("Bakery", false);
        Watch folk{world, npc};
        world.Run(30.f, [&] {
            folk();
            return StateOf(npc) == "helperMoveToTargetHouse";
        });
        EXPECT_EQ(StateOf(npc), c.atTheDoor) << "unbuilt " << c.unbuild;
        EXPECT_LT(glm::distance(npc.transform().position(), At(world, "Houses/Bakery/Door")),
                  CityNPCStateMachine::kStopDistance);
        world.Run(30.f, [&] {
            folk();
            return StateOf(npc) != "homeState";
        });
        EXPECT_EQ(StateOf(npc), "homeState") << "home again";
        EXPECT_EQ(folk.Count("visitState"), c.unbuild ? 0 : 1);
        EXPECT_EQ(folk.breach, "");
    }
}

// The idle animations chosen at the spot, in order, over `seconds`.
std::vector<std::string> IdleChoices(std::uint32_t seed, float seconds) {
    TownWorld world(seed);
    Watch folk{world, world.Npc("Folk")};
    world.Run(seconds, [&] {
        folk();
        return true;
    });
    std::vector<std::string> out;
    for (const Watch::Entry& e : folk.entries)
        if (e.state.rfind("nearHouseAnimation_", 0) == 0) out.push_back(e.state);
    return out;
}

TEST(Townspeople, TheIdleAnimationIsChosenUniformlyAndTheChoicesFollowTheSeed) {
    const std::vector<std::string> first = IdleChoices(11, 160.f);
    ASSERT_GE(first.size(), 10u);
    EXPECT_EQ(IdleChoices(11, 160.f), first) << "the same seed, the same run";
    EXPECT_NE(IdleChoices(12, 160.f), first) << "another seed, other choices";

    const std::vector<std::string> many = IdleChoices(7, 1000.f);
    ASSERT_GE(many.size(), 60u);
    std::map<std::string, int> counts;
    for (const std::string& s : many)
        ++counts[s];
    ASSERT_EQ(counts.size(), 3u);
    const double third = static_cast<double>(many.size()) / 3.0;
    for (const auto& [state, n] : counts) // within four standard deviations
        EXPECT_NEAR(n, third, 4.0 * std::sqrt(many.size() * (1.0 / 3.0) * (2.0 / 3.0))) << state;
}

} // namespace
