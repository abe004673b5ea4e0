// The town's classes in scene files, the driver's view of the townspeople,
// and what an idle townsperson costs.

#include "TownWorld.h"

#include "game/town/NpcsQuery.h"
#include "testing/AllocationCounter.h"

#include "platform/nav/NavAgent.h"

#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// Field names are compared as ordered lists, so a field added, dropped, renamed or registered in
// another order fails here, as does a class missing from the registry.
TEST(TownScene, EveryClassRegistersWithItsFieldNamesAndTheManagerJoinsTheGameData) {
    TownWorld world;
    EXPECT_TRUE(world.registry.CheckComplete().empty());
    struct Fields {
        const char* type;
        std::vector<std::string> fields;
    };
    for (const Fields& c : {
             Fields{"HouseNPc", {"TargetHouse"}},
             Fields{"HouseNPCManager", {"houseNPCs"}},
             Fields{"CityNPCStateMachine",
                    {"nearTransform", "animator", "navMeshAgent", "homePosition", "renderObject"}},
         }) {
        const platform::ClassInfo* info = world.registry.Find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        std::vector<std::string> names;
        for (const auto& f : info->ownFields())
            names.push_back(f.name);
        EXPECT_EQ(names, c.fields) << c.type;
    }
    // Addresses are compared: the game data must hold the very component found at Game/Town, not
    // merely some manager.
    EXPECT_EQ(world.bootstrap->GameData()->HouseNPCManager.get(), &world.Manager());
    EXPECT_EQ(world.Manager().houseNPCs.size(), 3u);
    const CityNPCStateMachine& folk = world.Npc("Folk");
    EXPECT_EQ(folk.homePosition.get(), world.Find("Houses/Home").GetComponent<HouseNPc>());
    EXPECT_EQ(folk.renderObject.get(), &world.Find("Folk/Model"));
}

TEST(TownScene, TheDriverSeesEachTownspersonsStateHousesAndModel) {
    TownWorld world;
    world.Run(1.f);
    platform::Json npcs = NpcsJson(*world.engine);
    // Two entries although the Baker's house is still switched off, because the query lists
    // inactive townspeople too.
    ASSERT_EQ(npcs.size(), 2u) << npcs.dump();
    EXPECT_EQ(npcs[0]["path"], "Houses/Bakery/Baker");
    EXPECT_EQ(npcs[0]["state"], nullptr) << "its house is not built: it never woke";
    EXPECT_EQ(npcs[1]["path"], "Folk");
    EXPECT_EQ(npcs[1]["state"], "homeState");
    EXPECT_EQ(npcs[1]["home"], "Houses/Home");
    EXPECT_EQ(npcs[1]["target"], nullptr);
    EXPECT_EQ(npcs[1]["shown"], false);
    EXPECT_EQ(npcs[1]["asleep"], true);
    EXPECT_NEAR(npcs[1]["position"][0].get<float>(), -10.f, 0.01f);

    // Out at its spot the model shows; a house built meanwhile is its choice.
    CityNPCStateMachine& npc = world.Npc("Folk");
    // The callback answers true while the wait goes on, so Run stops in the first frame whose
    // state starts with "nearHouseAnimation_"; 30 s is only the upper limit.
    world.Run(30.f, [&] { return StateOf(npc).rfind("nearHouseAnimation_", 0) != 0; });
    world.Build("Bakery");
    // The stay at the spot lasts just this long, so Folk is now about to leave or barely on its
    // way home. Either way it is outside with its model shown, and it keeps the chosen house,
    // which it would drop on arriving home.
    world.Run(CityNPCStateMachine::timerTargetHouse);
    npcs = NpcsJson(*world.engine);
    EXPECT_EQ(npcs[1]["shown"], true);
    EXPECT_EQ(npcs[1]["target"], "Houses/Bakery");
    // Switching the Bakery on woke the Baker, so the entry that had a null state now reports one.
    EXPECT_EQ(npcs[0]["state"], "homeState");
}

TEST(TownScene, ATownspersonWithoutAnimatorOrAgentLogsWhatIsMissingAndStaysPut) {
    struct Case {
        const char* field;
        const char* message;
    };
    for (const Case c : {Case{"animator", "animator is not set"},
                         Case{"navMeshAgent", "navMeshAgent is not set"}}) {
        // The seed is spelled out only to reach the second parameter, which edits the scene before
        // it is loaded. The edit finds the townsperson component by position, so moving it within
        // Folk's component list breaks this test.
        auto world = std::make_unique<TownWorld>(5489u, [&](platform::Json& scene) {
            for (auto& o : scene["objects"])
                if (o["name"] == "Folk") o["components"][1]["fields"][c.field] = nullptr;
        });
        const platform::Vec3 start = world->Npc("Folk").transform().position();
        // Long past the wait at home, so a working townsperson would have set out by now.
        world->Run(20.f);
        const CityNPCStateMachine& folk = world->Npc("Folk");
        // Asked directly rather than through StateOf, which turns null into "(none)".
        EXPECT_EQ(folk.CurrentStateName(), nullptr) << c.field;
        EXPECT_TRUE(folk.isSleeping()) << "costs nothing";
        EXPECT_LT(glm::distance(folk.transform().position(), start), 0.01f);
        EXPECT_TRUE(world->log->ContainsError(c.message)) << c.message;
    }
}

TEST(TownScene, AnIdleTownspersonSleepsAndTheTownsFramesAllocateNothing) {
    TownWorld world;
    world.Build("Bakery");
    CityNPCStateMachine& folk = world.Npc("Folk");
    CityNPCStateMachine& baker = world.Npc("Houses/Bakery/Baker");
    world.Run(60.f); // warm-up: every pool and list has grown

    int insideFrames = 0;
    int standingAwake = 0;
    int agentOutOfStep = 0;
    // Made into a std::function before the counting starts, since converting the lambda in the
    // call to Run could allocate and be counted. It tallies breaches instead of asserting in each
    // frame.
    const std::function<bool()> check = [&] {
        for (const CityNPCStateMachine* npc : {&folk, &baker}) {
            const std::string_view state = StateOf(*npc);
            const bool walking = state.rfind("helperMove", 0) == 0;
            if (IsInside(state)) ++insideFrames;
            // Standing or inside it sleeps, but for the one frame at home
            // between choosing a house and setting out.
            const bool leaving = state == "homeState" && npc->targetHouse.get();
            if (!walking && !leaving && !npc->isSleeping()) ++standingAwake;
            // Its agent walks only while it does.
            if (npc->navMeshAgent->enabled() != walking) ++agentOutOfStep;
        }
        return true;
    };
    const std::uint64_t before = bench::AllocationCount();
    world.Run(120.f, check);
    // Taken before the expectations below, so that nothing they allocate is included.
    const std::uint64_t allocations = bench::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    // Guards against an empty pass: two townspeople over 120 s at 60 frames a second give 14400
    // samples, and more than 3600 must be indoors for the sleep check to mean anything.
    EXPECT_GT(insideFrames, 60 * 60);
    EXPECT_EQ(standingAwake, 0);
    EXPECT_EQ(agentOutOfStep, 0);
}

TEST(TownScene, WithTheManagerSwitchedOffSleepersWakeAndGoOnByThemselves) {
    TownWorld world;
    CityNPCStateMachine& folk = world.Npc("Folk");
    world.Run(1.f);
    ASSERT_TRUE(folk.isSleeping());
    // Only Folk counts, as the Baker has not woken in its unbuilt house.
    ASSERT_EQ(world.Manager().sleepers(), 1u);
    world.Find("Game/Town").SetActive(false);
    // No frame runs after the switch-off, so SetActive itself must wake the sleepers and empty the
    // manager's list.
    EXPECT_FALSE(folk.isSleeping());
    EXPECT_EQ(world.Manager().sleepers(), 0u);
    // A second of the wait has already passed, so a full timer length surely outlasts the rest.
    world.Run(CityNPCStateMachine::timerSpawnHelper);
    EXPECT_EQ(StateOf(folk), "helperMoveToFreeState") << "its home timer ran out on its own";
}

TEST(TownScene, TimeWhileATownspersonIsSwitchedOffDoesNotCount) {
    TownWorld world;
    CityNPCStateMachine& folk = world.Npc("Folk");
    world.Run(2.f);
    ASSERT_EQ(StateOf(folk), "homeState");
    folk.object().SetActive(false);
    world.Run(30.f);
    folk.object().SetActive(true);
    EXPECT_EQ(StateOf(folk), "homeState");
    // With the 2 s from before, this stops 0.1 s short of the timer; the 0.2 s that follow carry
    // it 0.1 s past. Had the 30 s switched off counted, Folk would have left already.
    world.Run(CityNPCStateMachine::timerSpawnHelper - 2.f - 0.1f);
    EXPECT_EQ(StateOf(folk), "homeState") << "2 s of its wait had passed before";
    world.Run(0.2f);
    EXPECT_EQ(StateOf(folk), "helperMoveToFreeState");
}

} // namespace
