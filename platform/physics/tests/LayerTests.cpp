// The layer matrix: as data, and as the filter of solid and trigger contacts.

#include "PhysicsFixture.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LayerMatrixData, StartsAllTouchingAndSetsBothDirections) {
    LayerMatrix m;
    EXPECT_TRUE(m.Collide(0, 31));
    EXPECT_EQ(m.Row(5), kAllLayers);
    m.Set(3, 7, false);
    EXPECT_FALSE(m.Collide(3, 7));
    EXPECT_FALSE(m.Collide(7, 3));
    EXPECT_TRUE(m.Collide(3, 3));
    // Only bit 7 leaves row 3. Setting the pair back from the other side must then restore
    // equality with a new matrix, which shows the two directions share one state.
    EXPECT_EQ(m.Row(3), kAllLayers & ~(1u << 7));
    m.Set(7, 3, true);
    EXPECT_EQ(m, LayerMatrix());
}

class LayerFiltering : public PhysicsTest {};

TEST_F(LayerFiltering, SolidBodiesPassThroughWallsOfLayersThatDoNotTouch) {
    for (bool touch : {true, false}) {
        engine.NewScene("walls");
        // The matrix belongs to the world, which stays the same across NewScene, so each pass sets
        // the pair itself.
        world.SetLayerCollision(3, 4, touch);
        Box("wall", Vec3(3.f, 0.f, 0.f), Vec3(1.f, 1.f, 10.f), false).SetLayer(4);
        SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
        ball.SetLayer(3);
        Body(ball).SetVelocity(Vec3(5.f, 0.f, 0.f));
        Steps(50);
        if (touch)
            EXPECT_NEAR(ball.transform().position().x, 2.f, 0.02f);
        else
            EXPECT_NEAR(ball.transform().position().x, 5.f, 1e-3f);
    }
}

TEST_F(LayerFiltering, TriggerContactsFollowTheMatrixAndChangesToItOrToLayers) {
    world.SetLayerCollision(2, 6, false);
    SceneObject& zone = Box("zone", Vec3(0.f), Vec3(2.f), true);
    zone.SetLayer(6);
    SceneObject& car = Box("car", Vec3(0.f), Vec3(1.f), false);
    car.SetLayer(2);
    // A trigger pair needs a body on at least one side. Without it the silence below would prove
    // nothing about the matrix.
    Body(car, true);
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());

    // The object's layer changes: contact at the next step.
    car.SetLayer(1);
    Steps(1);
    // The order is checked too: the zone was created first and so comes first in the pair.
    EXPECT_THAT(Take(), ElementsAre("zone enter car", "car enter zone"));

    // The matrix changes so the layers no longer touch: the contact ends.
    LayerMatrix m = world.layerMatrix();
    m.Set(1, 6, false);
    // An edited copy replaces the whole matrix here, while the test began with SetLayerCollision,
    // so both ways of changing it are covered.
    world.SetLayerMatrix(m);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone exit car", "car exit zone"));
}

TEST_F(LayerFiltering, ChangingAWallsLayerAtRunTimeLetsBodiesThrough) {
    SceneObject& wall = Box("wall", Vec3(3.f, 0.f, 0.f), Vec3(1.f, 1.f, 10.f), false);
    SceneObject& ball = Sphere("ball", Vec3(0.f), 0.5f, false);
    ball.SetLayer(3);
    auto& body = Body(ball);
    body.SetVelocity(Vec3(5.f, 0.f, 0.f));
    Steps(50);
    EXPECT_NEAR(ball.transform().position().x, 2.f, 0.02f);
    // The ball already rests against the wall, so the change must also release an existing
    // contact.
    world.SetLayerCollision(3, 5, false);
    wall.SetLayer(5);
    // The wall took the ball's speed, so it is set again. Passing through leads to about x = 7;
    // beyond 4 the ball is clear of the wall, 3.5 plus its radius.
    body.SetVelocity(Vec3(5.f, 0.f, 0.f));
    Steps(50);
    EXPECT_GT(ball.transform().position().x, 4.f);
}

} // namespace
} // namespace platform::test
