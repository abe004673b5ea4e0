// A solid town for cars: 40 x 40 m of walkable ground walled all round, and
// one building (a solid body over its navigation footprint). A driven car stops
// at the building and at the edge; leaving puts the player at the leave point,
// or on the nearest free ground when that point is blocked or off the ground;
// the player on foot stays on the ground.

#include "CarWorld.h"

#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kWallLayer = 11;
constexpr float kHalfGround = 20.f;
// The building: centre and half extents on the ground.
constexpr Vec2 kBuilding{0.f, 10.f};
constexpr Vec2 kBuildingHalf{3.f, 2.f};

bool InBuilding(Vec3 p) {
    return std::abs(p.x - kBuilding.x) < kBuildingHalf.x &&
           std::abs(p.z - kBuilding.y) < kBuildingHalf.y;
}
bool OnGround(Vec3 p) {
    return std::abs(p.x) <= kHalfGround && std::abs(p.z) <= kHalfGround;
}

struct SolidTown : ::testing::Test {
    CarWorld w;
    platform::NavMeshService& nav = w.s().engine.AddService<platform::NavMeshService>();

    void SetUp() override {
        platform::Scene& sc = w.s().engine.scene();
        sc.BeginLoad();
        sc.CreateObject("Ground").AddComponent<platform::NavSurface>().size = {
            2.f * kHalfGround, 0.f, 2.f * kHalfGround};
        Wall("Building", {kBuilding.x, 0.f, kBuilding.y},
             {2.f * kBuildingHalf.x, 3.f, 2.f * kBuildingHalf.y}, true);
        const float t = 1.f, far = kHalfGround + t / 2.f, span = 2.f * kHalfGround + 2.f * t;
        Wall("EdgeW", {-far, 0.f, 0.f}, {t, 1.f, span});
        Wall("EdgeE", {far, 0.f, 0.f}, {t, 1.f, span});
        Wall("EdgeS", {0.f, 0.f, -far}, {span, 1.f, t});
        Wall("EdgeN", {0.f, 0.f, far}, {span, 1.f, t});
        sc.EndLoad();
        platform::LayerMatrix layers = w.s().physics->layerMatrix();
        layers.Set(CarWorld::kCarLayer, kWallLayer, true);
        layers.Set(0, kWallLayer, true); // the player's layer in the kit
        w.s().physics->SetLayerMatrix(layers);
        ASSERT_TRUE(nav.Build(sc).ok);
    }
    void Wall(const char* name, Vec3 at, Vec3 size, bool footprint = false) {
        auto& o = w.s().engine.scene().CreateObject(name);
        o.SetLayer(kWallLayer);
        o.transform().SetPosition(at);
        o.AddComponent<platform::BoxCollider>().size = size;
        if (footprint) o.AddComponent<platform::NavObstacle>().size = size;
    }
    Vec3 Player() const { return w.scene->body->transform().position(); }
    // Seats the player in `car`, pushes `stick` for `seconds`, releases.
    void Drive(CarParts& car, Vec2 stick, float seconds) {
        w.s().StepFrame();
        w.s().character->ToCar(*car.car);
        w.s().Push(stick);
        w.Run(seconds);
        w.s().Release();
        w.s().StepFrame();
    }
};

TEST_F(SolidTown, ACarDrivenAtABuildingOrTheEdgeStopsThereAndLeavingPutsThePlayerOnFreeGround) {
    struct Case {
        const char* name;
        Vec3 start;
        Vec2 stick;
        Vec2 stop;      // where the car's centre must stop (x, z) ...
        Vec2 tolerance; // ... within this much
    };
    // The car is 1.5 m wide and 2.5 m long; 5 m/s for 6 s would take it 30 m.
    // Turning to the stick it drives an arc, so across its way it stops loosely.
    // clang-format off
    const Case cases[] = {
        {"at the building", {0.f, 0.f, 0.f},    {0.f, 1.f},  {0.f, 10.f - 2.f - 1.25f},     {0.05f, 0.1f}},
        {"at the west edge", {-10.f, 0.f, -10.f}, {-1.f, 0.f}, {-kHalfGround + 1.25f, -10.f}, {0.2f, 6.f}},
        {"at the south edge", {10.f, 0.f, -10.f}, {0.f, -1.f}, {10.f, -kHalfGround + 1.25f}, {6.f, 0.2f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarParts car = w.AddCar(c.start, Corvane::AttackType::Wood, true, c.name);
        Drive(car, c.stick, 6.f);
        const Vec3 at = car.transform().position();
        EXPECT_NEAR(at.x, c.stop.x, c.tolerance.x);
        EXPECT_NEAR(at.z, c.stop.y, c.tolerance.y);
        const Vec3 leave = car.leave->position();
        w.s().character->LeaveCar();
        w.Run(0.2f);
        const Vec3 p = Player();
        EXPECT_TRUE(OnGround(p)) << p.x << ", " << p.z;
        EXPECT_FALSE(InBuilding(p)) << p.x << ", " << p.z;
        const bool clear = std::abs(leave.x) < kHalfGround - 0.5f &&
                           std::abs(leave.z) < kHalfGround - 0.5f && !InBuilding(leave);
        if (clear) {
            EXPECT_LT(glm::length(Vec2(p.x - leave.x, p.z - leave.z)), 0.1f)
                << "a free leave point is where the player gets out";
        }
        car.car->object().SetActive(false);
    }
}

TEST_F(SolidTown, ABlockedOrOffGroundLeavePointPutsThePlayerOnTheNearestFreeGround) {
    struct Case {
        const char* name;
        Vec3 car;       // parked facing +Z: the leave point is 4 m to its left (-X)
        float farthest; // the nearest free ground is at most this far from the leave point
    };
    // The mesh keeps half a metre from walls and edges (its agent radius).
    const Case cases[] = {
        {"off the ground", {-kHalfGround + 1.f, 0.f, -5.f}, 3.f + 0.5f + 0.4f},
        {"inside the building",
         {kBuilding.x + 4.f, 0.f, kBuilding.y},
         kBuildingHalf.y + 0.5f + 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarParts car = w.AddCar(c.car, Corvane::AttackType::Wood, true, c.name);
        w.s().StepFrame();
        w.s().StepFrame();
        w.s().character->ToCar(*car.car);
        w.s().StepFrame();
        const Vec3 leave = car.leave->position();
        EXPECT_TRUE(!OnGround(leave) || InBuilding(leave));
        w.s().character->LeaveCar();
        w.Run(0.2f);
        const Vec3 p = Player();
        EXPECT_TRUE(OnGround(p)) << p.x << ", " << p.z;
        EXPECT_FALSE(InBuilding(p)) << p.x << ", " << p.z;
        EXPECT_LT(glm::length(Vec2(p.x - leave.x, p.z - leave.z)), c.farthest)
            << "the nearest free ground";
        car.car->object().SetActive(false);
    }
}

TEST_F(SolidTown, ThePlayerWalkingAtTheEdgeStaysOnTheGround) {
    const Vec2 sticks[] = {{-1.f, 0.f}, {0.f, -1.f}, {-0.7f, -0.7f}, {1.f, 0.2f}};
    for (const Vec2 stick : sticks) {
        w.PlacePlayer({0.f, 0.f, -5.f});
        w.s().Push(stick);
        w.Run(8.f); // 4 m/s: far past the edge without it
        const Vec3 p = Player();
        EXPECT_TRUE(OnGround(p)) << stick.x << ", " << stick.y << " -> " << p.x << ", " << p.z;
        w.s().Release();
        w.s().StepFrame();
    }
}

} // namespace
