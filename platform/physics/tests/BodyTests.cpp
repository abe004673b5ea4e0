// Rigid bodies: velocity, damping, solid contacts, kinematic moves, rotation,
// and what goes back to the transforms.

#include "PhysicsFixture.h"

#include <cmath>

namespace platform::test {
namespace {

// GoogleTest builds a new fixture for each test, so no body, layer setting or journal entry
// carries over. The expected numbers assume a fixed step of 0.02 s: 50 steps are one second.
class Bodies : public PhysicsTest {};

TEST_F(Bodies, ADynamicBodyMovesByItsVelocityTimesTime) {
    SceneObject& ball = Sphere("ball", Vec3(1.f, 3.f, 2.f), 0.5f, false);
    auto& body = Body(ball);
    body.SetVelocity(Vec3(2.f, 0.5f, -1.f));
    // With no damping by default, one second adds the velocity itself: x 1 + 2 = 3, z 2 - 1 = 1,
    // and y 3 + 0.5 = 3.5.
    Steps(50); // one second
    const Vec3 p = ball.transform().position();
    EXPECT_NEAR(p.x, 3.f, 1e-4f);
    EXPECT_NEAR(p.z, 1.f, 1e-4f);
    // The vertical part moves the transform only.
    EXPECT_NEAR(p.y, 3.5f, 1e-4f);
    const Vec3 v = body.velocity();
    EXPECT_NEAR(v.x, 2.f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, -1.f, 1e-5f);
}

TEST_F(Bodies, HeightDoesNotSeparateBodies) {
    // A wall standing far below the ball's height still stops it.
    Box("wall", Vec3(3.f, -50.f, 0.f), Vec3(1.f, 1.f, 10.f), false);
    SceneObject& ball = Sphere("ball", Vec3(0.f, 10.f, 0.f), 0.5f, false);
    Body(ball).SetVelocity(Vec3(5.f, 0.f, 0.f));
    // Two seconds at 5 m/s would carry the ball to x = 10, so stopping at 2 shows the wall blocked
    // it across a height gap of 60 m.
    Steps(100);
    EXPECT_NEAR(ball.transform().position().x, 2.f, 0.02f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.f);
}

TEST_F(Bodies, ASolidStaticBoxStopsADynamicBody) {
    // The wall's near face is at x = 2.5; the ball (radius 0.5) stops at x = 2.
    Box("wall", Vec3(3.f, 0.f, 0.f), Vec3(1.f, 1.f, 10.f), false);
    SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
    auto& body = Body(ball);
    body.SetVelocity(Vec3(5.f, 0.f, 0.f));
    Steps(100);
    EXPECT_NEAR(ball.transform().position().x, 2.f, 0.02f);
    EXPECT_NEAR(body.velocity().x, 0.f, 1e-3f);
    // Sliding along it is not stopped (no friction).
    body.SetVelocity(Vec3(1.f, 0.f, 2.f));
    // The velocity still presses into the wall at 1 m/s while z runs at 2 m/s. One second must
    // give the full 2 m along z, with x held at the contact.
    Steps(50);
    EXPECT_NEAR(ball.transform().position().z, 2.f, 0.02f);
    EXPECT_LT(ball.transform().position().x, 2.02f);
}

TEST_F(Bodies, DampingSlowsTheVelocityLikeBox2DsStepRule) {
    SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
    auto& body = Body(ball);
    body.linearDamping = 2.f;
    body.SetVelocity(Vec3(4.f, 4.f, 0.f));
    Steps(50);
    // Damping divides the speed by 1 + 0.02 * 2 = 1.04 in each step, so after 50 steps 4 m/s has
    // fallen to about 0.56 m/s.
    const float expected = 4.f * std::pow(1.f / (1.f + step() * 2.f), 50.f);
    EXPECT_NEAR(body.velocity().x, expected, 1e-4f);
    EXPECT_NEAR(body.velocity().y, expected, 1e-4f); // the kept vertical part too
    // Both axes start at 0 with equal speed. Equal distances show that the height, moved outside
    // Box2D, is damped and advanced in the same order as Box2D does it.
    EXPECT_NEAR(ball.transform().position().x, ball.transform().position().y, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyIgnoresVelocityAndPushesDynamicBodiesAsItsTransformMoves) {
    SceneObject& pusher = Box("pusher", Vec3(0.f), Vec3(1.f, 1.f, 4.f), false);
    auto& kinematic = Body(pusher, true);
    SceneObject& ball = Sphere("ball", Vec3(2.f, 0.f, 0.f), 0.5f, false);
    Body(ball);

    // Five steps at 10 m/s would move the pusher by 1 m if the velocity counted. The step also
    // clears it, so it reads zero afterwards.
    kinematic.SetVelocity(Vec3(10.f, 0.f, 0.f));
    Steps(5);
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 0.f);
    EXPECT_EQ(kinematic.velocity(), Vec3(0.f));

    for (int i = 0; i < 50; ++i) {
        // A move of 0.1 m per step stays under kinematicJumpDistance (1 m), so the body sweeps and
        // pushes. A longer move would jump there instead. The faces start 1 m apart and meet after
        // about ten moves.
        pusher.transform().Translate(Vec3(0.1f, 0.f, 0.f)); // 5 m/s, by the transform
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 5.f, 1e-4f);
    // The ball is ahead of the pusher's face (x = 5.5), not inside it.
    EXPECT_GT(ball.transform().position().x, 5.9f);
}

TEST_F(Bodies, TurningIsWrittenBackAsYawAndFreezeRotationStopsCollisionsTurningIt) {
    SceneObject& spinner = Box("spinner", Vec3(0.f), Vec3(1.f), false);
    auto& body = Body(spinner);
    // The default damping of 0.05 would cut the rate to about 85.6 degrees per second within these
    // 50 steps, and both the angle and the rate checks would fail.
    body.angularDamping = 0.f;
    body.SetAngularVelocity(90.f);
    Steps(50);
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.f, 0.05f);
    // A positive yaw turns forward (+Z) towards +X.
    EXPECT_NEAR(spinner.transform().forward().x, 1.f, 1e-3f);
    EXPECT_NEAR(body.angularVelocity(), 90.f, 1e-3f);

    // An off-centre hit turns a free box and not a frozen one.
    for (bool frozen : {false, true}) {
        engine.NewScene("hit");
        SceneObject& target = Box("target", Vec3(2.f, 0.f, 0.f), Vec3(1.f), false);
        auto& t = Body(target);
        t.freezeRotation = frozen;
        // The bullet flies at z = 0.4, inside the target's half width of 0.5 but well off its
        // centre, so the hit has a lever arm to turn the box.
        SceneObject& bullet = Sphere("bullet", Vec3(0.f, 0.f, 0.4f), 0.2f, false);
        Body(bullet).SetVelocity(Vec3(8.f, 0.f, 0.f));
        Steps(30);
        const float yaw = target.transform().eulerAngles().y;
        // A small turn the other way reads as nearly 360, so the smaller of the two distances is
        // taken: a yaw of 358 counts as 2 degrees.
        const float turned = std::min(yaw, 360.f - yaw);
        if (frozen)
            EXPECT_LT(turned, 1e-3f);
        else
            EXPECT_GT(turned, 1.f);
        EXPECT_GT(target.transform().position().x, 2.1f); // pushed either way
    }
}

TEST_F(Bodies, WritingBackKeepsTheTransformsHeightPitchAndRoll) {
    SceneObject& ball = Sphere("ball", Vec3(0.f, 1.5f, 0.f), 0.5f, false);
    ball.transform().SetEulerAngles(Vec3(20.f, 0.f, 0.f)); // pitched
    auto& body = Body(ball);
    // Without damping, 45 degrees per second for one second gives a yaw of exactly 45, which can
    // be told apart from the untouched pitch of 20.
    body.angularDamping = 0.f;
    body.SetVelocity(Vec3(1.f, 0.f, 0.f));
    body.SetAngularVelocity(45.f);
    Steps(50);
    const Vec3 e = ball.transform().eulerAngles();
    EXPECT_NEAR(e.x, 20.f, 0.05f);
    EXPECT_NEAR(e.y, 45.f, 0.05f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 1.5f);
}

TEST_F(Bodies, MovingADynamicBodysTransformByHandTeleportsIt) {
    SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
    Body(ball).SetVelocity(Vec3(1.f, 0.f, 0.f));
    Steps(10);
    ball.transform().SetPosition(Vec3(-20.f, 0.f, 5.f));
    Steps(10);
    // The velocity survives the teleport: 10 steps at 1 m/s add 0.2 m to the new place, -20 + 0.2
    // = -19.8.
    EXPECT_NEAR(ball.transform().position().x, -19.8f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().z, 5.f, 1e-4f);
}

TEST_F(Bodies, SwitchingToKinematicStopsTheBodyAndBackLetsItBeDrivenAgain) {
    SceneObject& car = Box("car", Vec3(0.f), Vec3(1.f, 1.f, 2.f), false);
    auto& body = Body(car);
    body.SetVelocity(Vec3(0.f, 0.f, 3.f));
    Steps(10);
    body.isKinematic = true;
    Steps(10);
    const float parked = car.transform().position().z;
    // Ten steps at 3 m/s give 0.6 m. The changed field is applied before Box2D moves anything, so
    // the switch itself adds no further 0.06 m.
    EXPECT_NEAR(parked, 0.6f, 1e-3f); // stopped before the next step moved it
    EXPECT_EQ(body.velocity(), Vec3(0.f));
    body.isKinematic = false;
    // The body becomes dynamic again only in this step. Until then SetVelocity would fill the kept
    // field without reaching Box2D.
    Steps(1);
    body.SetVelocity(Vec3(0.f, 0.f, 3.f));
    Steps(10);
    EXPECT_NEAR(car.transform().position().z, parked + 0.6f, 1e-3f);
}

TEST_F(Bodies, AStaticColliderMovedByItsTransformBlocksWhereItIsNow) {
    SceneObject& wall = Box("wall", Vec3(0.f, 0.f, 50.f), Vec3(1.f, 1.f, 10.f), false);
    SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
    // This step places the wall at z = 50 first, so the later move has to be noticed as a change
    // and not merely read when the wall joins.
    Steps(1);
    wall.transform().SetPosition(Vec3(3.f, 0.f, 0.f));
    Body(ball).SetVelocity(Vec3(5.f, 0.f, 0.f));
    Steps(100);
    EXPECT_NEAR(ball.transform().position().x, 2.f, 0.02f);
}

TEST_F(Bodies, HeavierBodiesPushLighterOnes) {
    float lightMoved = 0.f, heavyMoved = 0.f;
    for (float mass : {0.1f, 10.f}) {
        engine.NewScene("push");
        SceneObject& pusher = Sphere("pusher", Vec3(0.f), 0.5f, false);
        Body(pusher).SetVelocity(Vec3(4.f, 0.f, 0.f));
        SceneObject& target = Sphere("target", Vec3(1.5f, 0.f, 0.f), 0.5f, false);
        Body(target).mass = mass;
        Steps(25);
        (mass < 1.f ? lightMoved : heavyMoved) = target.transform().position().x - 1.5f;
    }
    // The pusher has the default mass of 1, so the struck target's speed goes with 1 / (1 + mass):
    // 1 / 1.1 against 1 / 11, about ten to one. The factor 2 leaves a wide margin.
    EXPECT_GT(lightMoved, 2.f * heavyMoved);
}

TEST_F(Bodies, AColliderOnAChildMovesWithTheBodyAndDisablingTheBodyLeavesItStatic) {
    SceneObject& cart = Object("cart", Vec3(0.f));
    auto& body = Body(cart);
    SceneObject& bumper = Box("bumper", Vec3(0.f, 0.f, 1.f), Vec3(1.f), false, &cart.transform());
    Steps(1);
    EXPECT_EQ(bumper.GetComponent<Collider>()->attachedRigidbody(), &body);

    // A wall ahead stops the cart at the bumper's face.
    Box("wall", Vec3(0.f, 0.f, 5.f), Vec3(10.f, 1.f, 1.f), false);
    body.SetVelocity(Vec3(0.f, 0.f, 4.f));
    Steps(100);
    // The bumper's front is 1.5 m ahead of the cart's origin and the wall's near face is at z =
    // 4.5, so the cart stops at 3. Unblocked, it would reach 8.
    EXPECT_NEAR(cart.transform().position().z, 3.f, 0.02f);

    // No step runs between these checks: disabling and enabling the body hands the collider over
    // at once, unlike a change of parent.
    body.SetEnabled(false);
    EXPECT_EQ(bumper.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(bumper.GetComponent<Collider>()->isInWorld());
    body.SetEnabled(true);
    EXPECT_EQ(bumper.GetComponent<Collider>()->attachedRigidbody(), &body);
}

TEST_F(Bodies, ReParentingAColliderHandsItToTheNearestBodyAtTheNextStep) {
    SceneObject& hand = Object("hand", Vec3(0.f));
    auto& handBody = Body(hand);
    SceneObject& tool = Box("tool", Vec3(0.f, 0.f, 1.f), Vec3(0.5f), true);
    Collider& toolCollider = *tool.GetComponent<Collider>();
    Steps(1);
    EXPECT_EQ(toolCollider.attachedRigidbody(), nullptr);

    tool.transform().SetParent(&hand.transform());
    Steps(1);
    EXPECT_EQ(toolCollider.attachedRigidbody(), &handBody);
    handBody.SetVelocity(Vec3(5.f, 0.f, 0.f));
    Steps(10);
    std::vector<Handle<Collider>> found;
    // Ten steps at 5 m/s carry the tool from x = 0 to 1. Left behind, its edge would be at x =
    // 0.25, out of reach of a circle that starts at 0.9.
    world.OverlapSphere(Vec3(1.f, 0.f, 1.f), 0.1f, kAllLayers, found);
    ASSERT_EQ(found.size(), 1u); // carried along with the hand
    EXPECT_EQ(found[0].get(), &toolCollider);

    // A body with its own rigid body keeps its colliders under a new parent body
    // (the player seated in a moving car).
    SceneObject& car = Box("car", Vec3(10.f, 0.f, 0.f), Vec3(2.f), false);
    Body(car);
    hand.transform().SetParent(&car.transform());
    Steps(1);
    EXPECT_EQ(toolCollider.attachedRigidbody(), &handBody);

    tool.transform().SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(toolCollider.attachedRigidbody(), nullptr);
}

TEST_F(Bodies, ALyingCapsuleBodyIsStoppedAlongItsLength) {
    Box("wall", Vec3(0.f, 0.f, 5.f), Vec3(10.f, 1.f, 1.f), false); // near face at z = 4.5
    SceneObject& log = Object("log", Vec3(0.f));
    auto& capsule = log.AddComponent<CapsuleCollider>();
    capsule.direction = 2; // along z: reaches 1.5 m ahead of its centre
    capsule.height = 3.f;
    capsule.radius = 0.25f;
    auto& body = Body(log);
    // If the hit turned the log away from z, its centre could come closer to the wall than 1.5 m
    // and the expected 4.5 - 1.5 = 3 would not hold.
    body.freezeRotation = true;
    Steps(1);
    body.SetVelocity(Vec3(0.f, 0.f, 4.f));
    Steps(100);
    EXPECT_NEAR(log.transform().position().z, 3.f, 0.02f);
}

} // namespace
} // namespace platform::test
