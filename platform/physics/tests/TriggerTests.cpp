// Trigger contacts: who gets enter and exit, when, and what a collider leaving
// the world does to them.

#include "PhysicsFixture.h"

#include <functional>
#include <map>
#include <string>

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerContacts : public PhysicsTest {};

TEST_F(TriggerContacts, ABodyPassingThroughATriggerGetsEnterThenExitOnBothObjects) {
    Box("zone", Vec3(0.f), Vec3(2.f), /*trigger*/ true);
    SceneObject& ball = Sphere("ball", Vec3(-3.f, 0.f, 0.f), 0.5f, false);
    Body(ball).SetVelocity(Vec3(5.f, 0.f, 0.f)); // 0.1 m per step

    // The ball's edge reaches the zone's edge (x = -1) after 1.5 m: step 15.
    Steps(14);
    EXPECT_THAT(Take(), IsEmpty());
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("zone enter ball", "ball enter zone"));
    // Inside for 3 m (from x = -1.5 to x = 1.5 of the centre): nothing more.
    Steps(28);
    EXPECT_THAT(Take(), IsEmpty());
    Steps(4);
    EXPECT_THAT(Take(), ElementsAre("zone exit ball", "ball exit zone"));
    Steps(20);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContacts, TwoStaticCollidersNeverTouchButOneWithABodyDoes) {
    Sphere("staticTrigger", Vec3(0.f), 1.f, true);
    Sphere("staticTrigger2", Vec3(0.5f, 0.f, 0.f), 1.f, true);
    Box("staticWall", Vec3(0.f, 0.f, 0.5f), Vec3(1.f), false);
    Steps(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.triggerContactCount(), 0u);

    // A kinematic body that stands still among them: it touches the triggers
    // (its own collider being solid), and never the static solid wall through them.
    SceneObject& post = Sphere("post", Vec3(0.f, 0.f, -0.5f), 0.5f, false);
    Body(post, /*kinematic*/ true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("staticTrigger enter post", "post enter staticTrigger",
                                    "staticTrigger2 enter post", "post enter staticTrigger2"));
}

TEST_F(TriggerContacts, TwoTriggersTouchWhenOneHasABody) {
    Sphere("zone", Vec3(0.f), 1.f, true);
    SceneObject& reach = Sphere("reach", Vec3(0.5f, 0.f, 0.f), 1.f, true);
    Body(reach, true);
    Steps(1);
    // One pair, reported once to each side.
    EXPECT_THAT(Take(), ElementsAre("zone enter reach", "reach enter zone"));
    EXPECT_EQ(world.triggerContactCount(), 1u);
}

TEST_F(TriggerContacts, AKinematicBodyMovedByItsTransformEntersAndLeavesAStaticTrigger) {
    Box("zone", Vec3(0.f), Vec3(2.f), true);
    SceneObject& car = Box("car", Vec3(5.f, 0.f, 0.f), Vec3(1.f), false);
    Body(car, true);
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());

    car.transform().SetPosition(Vec3(0.5f, 0.f, 0.f)); // a jump: farther than it sweeps
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter car", "car enter zone"));
    for (int i = 0; i < 10; ++i) { // out again in small moves, swept each step
        car.transform().Translate(Vec3(0.2f, 0.f, 0.f));
        Steps(1);
    }
    EXPECT_THAT(Take(), ElementsAre("zone exit car", "car exit zone"));
    EXPECT_NEAR(car.transform().position().x, 2.5f, 1e-4f);
}

TEST_F(TriggerContacts, ContactsChangeOnlyInPhysicsSteps) {
    Box("zone", Vec3(0.f), Vec3(2.f), true);
    SceneObject& car = Box("car", Vec3(5.f, 0.f, 0.f), Vec3(1.f), false);
    Body(car, true);
    Steps(1);

    // A frame too short for a step: the move is not seen yet.
    car.transform().SetPosition(Vec3(0.f));
    engine.RunFrame(step() * 0.4f);
    EXPECT_EQ(engine.lastPhysicsSteps(), 0);
    EXPECT_THAT(Take(), IsEmpty());
    // Paused game time: no steps either.
    engine.mutableTime().timeScale = 0.f;
    engine.RunFrame(step());
    EXPECT_THAT(Take(), IsEmpty());
    engine.mutableTime().timeScale = 1.f;
    engine.RunFrame(step() * 0.6f); // 0.4 + 0.6 of a step: one step
    EXPECT_EQ(engine.lastPhysicsSteps(), 1);
    EXPECT_THAT(Take(), ElementsAre("zone enter car", "car enter zone"));

    // Leaving and coming back between two steps is no contact change at all.
    car.transform().SetPosition(Vec3(5.f, 0.f, 0.f));
    engine.RunFrame(step() * 0.5f);
    car.transform().SetPosition(Vec3(0.f));
    engine.RunFrame(step() * 0.5f);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContacts, EveryStepOfALongFrameSendsItsOwnContacts) {
    // A thin zone that the ball crosses in two steps; one frame holds five steps.
    Box("gate", Vec3(0.f), Vec3(0.2f, 1.f, 4.f), true);
    SceneObject& ball = Sphere("ball", Vec3(-0.8f, 0.f, 0.f), 0.25f, false);
    Body(ball).SetVelocity(Vec3(25.f, 0.f, 0.f)); // 0.5 m per step
    engine.RunFrame(step() * 5.f);
    EXPECT_EQ(engine.lastPhysicsSteps(), 5);
    EXPECT_THAT(Take(), ElementsAre("gate enter ball", "ball enter gate", "gate exit ball",
                                    "ball exit gate"));
}

TEST_F(TriggerContacts, ContactsBegunAndEndedManyTimesLoseAndDoubleNothing) {
    // A row of zones, each wider than the gap to the next; a body with a solid
    // collider and a trigger reach on a child sweeps along the row and back, so
    // each of its colliders enters and leaves every zone on every pass, and the
    // reach sometimes touches two zones at once.
    Box("zone0", Vec3(0.f), Vec3(2.f), true);
    Box("zone1", Vec3(3.f, 0.f, 0.f), Vec3(2.f), true);
    Box("zone2", Vec3(6.f, 0.f, 0.f), Vec3(2.f), true);
    SceneObject& walker = Sphere("walker", Vec3(-3.f, 0.f, 0.f), 0.5f, false);
    Body(walker, /*kinematic*/ true);
    Sphere("reach", Vec3(-3.f, 0.f, 0.f), 1.f, true, &walker.transform());
    Steps(1);
    ASSERT_THAT(Take(), IsEmpty());

    // Per receiving side ("zone1 enter walker" is zone1's side of that pair):
    // inside or not, and how many enters it has heard.
    std::map<std::string, bool> inside;
    std::map<std::string, int> enters;
    constexpr int kPasses = 40;
    constexpr int kStepsPerLeg = 48; // 0.25 m a step, from x = -3 to x = 9
    for (int pass = 0; pass < 2 * kPasses; ++pass) {
        const float direction = pass % 2 == 0 ? 1.f : -1.f;
        for (int i = 0; i < kStepsPerLeg; ++i) {
            walker.transform().Translate(Vec3(0.25f * direction, 0.f, 0.f));
            Steps(1);
            for (const std::string& line : Take()) {
                const bool enter = line.find(" enter ") != std::string::npos;
                std::string side = line;
                side.replace(side.find(enter ? " enter " : " exit "), enter ? 7 : 6, " - ");
                ASSERT_NE(inside[side], enter) << line << " on pass " << pass << ", step " << i;
                inside[side] = enter;
                enters[side] += enter ? 1 : 0;
            }
        }
    }
    // Back where it started, clear of the row: everything entered has been left.
    EXPECT_EQ(world.triggerContactCount(), 0u);
    // Six pairs, each begun and ended on every pass.
    EXPECT_EQ(world.triggerChangeCount(), 6u * 2u * 2u * kPasses);
    ASSERT_EQ(enters.size(), 12u); // 3 zones x (walker, reach) x both sides
    for (const auto& [side, count] : enters) {
        EXPECT_EQ(count, 2 * kPasses) << side;
        EXPECT_FALSE(inside[side]) << side;
    }
}

// How a collider leaves the world while inside a trigger, and how it comes back.
struct LeaveCase {
    const char* name;
    std::function<void(SceneObject& body, Collider& collider)> leave;
    std::function<void(SceneObject& body, Collider& collider)> comeBack; // empty: gone for good
};

class LeavingInsideATrigger : public PhysicsTest,
                              public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInsideATrigger, SendsNoExitAndComingBackSendsANewEnter) {
    SceneObject& zone = Box("zone", Vec3(0.f), Vec3(4.f), true);
    SceneObject& body = Sphere("body", Vec3(0.f), 0.5f, false);
    Body(body, true);
    Collider& collider = *body.GetComponent<Collider>();
    Steps(1);
    ASSERT_THAT(Take(), ElementsAre("zone enter body", "body enter zone"));

    GetParam().leave(body, collider);
    Steps(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.triggerContactCount(), 0u);
    if (!GetParam().comeBack) return;

    GetParam().comeBack(body, collider);
    EXPECT_THAT(Take(), IsEmpty()); // only in the next step
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter body", "body enter zone"));
    (void)zone;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingInsideATrigger,
    ::testing::Values(
        LeaveCase{"DeactivatedObject", [](SceneObject& o, Collider&) { o.SetActive(false); },
                  [](SceneObject& o, Collider&) { o.SetActive(true); }},
        LeaveCase{"DisabledCollider", [](SceneObject&, Collider& c) { c.SetEnabled(false); },
                  [](SceneObject&, Collider& c) { c.SetEnabled(true); }},
        LeaveCase{
            "DeactivatedParent",
            [](SceneObject& o, Collider&) {
                auto& parent = o.scene().CreateObject("parent");
                o.transform().SetParent(&parent.transform());
                parent.SetActive(false);
            },
            [](SceneObject& o, Collider&) { o.transform().parent()->object().SetActive(true); }},
        LeaveCase{"DestroyedCollider", [](SceneObject& o, Collider& c) { o.scene().Destroy(c); },
                  nullptr},
        LeaveCase{"DestroyedObject", [](SceneObject& o, Collider&) { o.scene().Destroy(o); },
                  nullptr},
        LeaveCase{"DestroyRequestedThenMovedOut",
                  [](SceneObject& o, Collider&) {
                      o.scene().Destroy(o);
                      o.transform().SetPosition(Vec3(20.f, 0.f, 0.f));
                  },
                  nullptr},
        LeaveCase{"DestroyedAtOnce",
                  [](SceneObject& o, Collider&) { o.scene().DestroyImmediate(o); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContacts, TheTriggerSideLeavingSendsNoExitEither) {
    SceneObject& zone = Box("zone", Vec3(0.f), Vec3(4.f), true);
    SceneObject& body = Sphere("body", Vec3(0.f), 0.5f, false);
    Body(body, true);
    Steps(1);
    Take();
    zone.SetActive(false);
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    zone.SetActive(true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter body", "body enter zone"));
}

TEST_F(TriggerContacts, CollidersOfOneBodyNeverTouchEachOther) {
    SceneObject& player = Sphere("player", Vec3(0.f), 0.5f, false);
    Body(player);
    Sphere("reach", Vec3(0.f), 1.5f, true, &player.transform());
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerContacts, ATriggerOnAChildMovesWithItsBodyAndReportsOnItsOwnObject) {
    SceneObject& player = Object("player", Vec3(0.f));
    Body(player).SetVelocity(Vec3(0.f, 0.f, 5.f));
    // The reach trigger sits 1 m ahead of the body, on a child object.
    Sphere("reach", Vec3(0.f, 0.f, 1.f), 0.5f, true, &player.transform());
    Sphere("tree", Vec3(0.f, 0.f, 4.f), 0.5f, false); // static, solid
    Steps(19);                                        // reach centre at z = 2.9: edges 0.1 m apart
    EXPECT_THAT(Take(), IsEmpty());
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("reach enter tree", "tree enter reach"));
    EXPECT_EQ(world.colliderCount(), 2u);
}

TEST_F(TriggerContacts, ContactsOfOneStepComeExitsFirstThenInTheCollidersOrder) {
    Box("zoneB", Vec3(0.f), Vec3(2.f), true);
    Box("zoneA", Vec3(0.f), Vec3(2.f), true);
    Box("old", Vec3(10.f, 0.f, 0.f), Vec3(2.f), true);
    SceneObject& car = Box("car", Vec3(10.f, 0.f, 0.f), Vec3(1.f), false);
    Body(car, true);
    Steps(1);
    Take();
    car.transform().SetPosition(Vec3(0.f));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("old exit car", "car exit old", "zoneB enter car",
                                    "car enter zoneB", "zoneA enter car", "car enter zoneA"));
}

// Deactivates or destroys things from inside its callbacks.
class Wrecker : public Component {
public:
    std::function<void(Collider& other)> onEnter;
    std::function<void(Collider& other)> onExit;
    void OnTriggerEnter(Collider& other) override {
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        if (onExit) onExit(other);
    }
};

TEST_F(TriggerContacts, CallbacksMayDeactivateAndDestroyWhatIsInContact) {
    // The ball enters three zones in one step. The first zone's callback
    // deactivates the ball, so the other zones hear nothing of it, and no exit
    // comes later; re-activated, it enters all three again.
    SceneObject& z1 = Box("z1", Vec3(0.f), Vec3(2.f), true);
    Box("z2", Vec3(0.f), Vec3(2.f), true);
    Box("z3", Vec3(0.f), Vec3(2.f), true);
    SceneObject& ball = Sphere("ball", Vec3(10.f, 0.f, 0.f), 0.5f, false);
    Body(ball, true);
    auto& wrecker = z1.AddComponent<Wrecker>();
    wrecker.onEnter = [](Collider& other) { other.object().SetActive(false); };
    Steps(1);
    ball.transform().SetPosition(Vec3(0.f));
    Steps(1);
    // z1's journal ran before the wrecker; the ball's side got nothing.
    EXPECT_THAT(Take(), ElementsAre("z1 enter ball"));
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());

    wrecker.onEnter = [](Collider& other) { other.scene().DestroyImmediate(other.object()); };
    ball.SetActive(true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("z1 enter ball"));
    EXPECT_EQ(engine.scene().Find("ball"), nullptr);
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(world.triggerContactCount(), 0u);
}

TEST_F(TriggerContacts, ACallbackDestroyingItsOwnTriggerOnExitIsSafe) {
    SceneObject& zone = Box("zone", Vec3(0.f), Vec3(2.f), true);
    SceneObject& other = Box("other", Vec3(0.f), Vec3(2.f), true);
    SceneObject& car = Box("car", Vec3(0.f), Vec3(1.f), false);
    Body(car, true);
    zone.AddComponent<Wrecker>().onExit = [](Collider& c) {
        // Removes the trigger (its own object) and creates a fresh one in its place.
        Scene& scene = c.scene();
        scene.DestroyImmediate(*scene.Find("zone"));
        auto& fresh = scene.CreateObject("fresh");
        fresh.AddComponent<SphereCollider>().isTrigger = true;
    };
    Steps(1);
    Take();
    car.transform().SetPosition(Vec3(10.f, 0.f, 0.f));
    Steps(1);
    // The zone's journal heard the exit before the wrecker removed the zone; the
    // car's side of that pair is dropped; the other zone's exit goes through.
    EXPECT_THAT(Take(), ElementsAre("zone exit car", "other exit car", "car exit other"));
    EXPECT_EQ(engine.scene().Find("zone"), nullptr);
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    (void)other;
}

TEST_F(TriggerContacts, DisabledComponentsOfAnActiveObjectStillHearContacts) {
    Box("zone", Vec3(0.f), Vec3(2.f), true);
    SceneObject& car = Box("car", Vec3(10.f, 0.f, 0.f), Vec3(1.f), false);
    Body(car, true);
    car.GetComponent<ContactJournal>()->SetEnabled(false);
    Steps(1);
    car.transform().SetPosition(Vec3(0.f));
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone enter car", "car enter zone"));
}

} // namespace
} // namespace platform::test
