#pragma once
// A small walled yard for navigation tests: 40 x 40 m of ground with a wall
// across the middle (x from -8 to 8 at z = 0) that agents must walk around.

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"

#include <gtest/gtest.h>

namespace platform::test {

struct Yard : ::testing::Test {
    Engine engine;
    NavMeshService& nav = engine.AddService<NavMeshService>();

    SceneObject& Ground(Vec3 size = {40.f, 0.f, 40.f}) {
        SceneObject& o = engine.scene().CreateObject("ground");
        o.AddComponent<NavSurface>().size = size;
        return o;
    }
    NavObstacle& Box(Vec3 position, Vec3 size, const char* name = "box") {
        SceneObject& o = engine.scene().CreateObject(name);
        o.transform().SetPosition(position);
        NavObstacle& ob = o.AddComponent<NavObstacle>();
        ob.size = size;
        return ob;
    }
    NavObstacle& Wall() { return Box({0.f, 1.f, 0.f}, {16.f, 2.f, 1.f}, "wall"); }
    void BuildYard() {
        Ground();
        Wall();
        const NavMeshBuildStatus s = nav.Build(engine.scene());
        ASSERT_TRUE(s.ok) << s.error;
    }
    NavAgent& Agent(Vec3 position, float speed = 3.f, const char* name = "agent") {
        SceneObject& o = engine.scene().CreateObject(name);
        o.transform().SetPosition(position);
        NavAgent& a = o.AddComponent<NavAgent>();
        a.speed = speed;
        return a;
    }
    // Runs frames of 1/60 s until `done` holds or `seconds` have passed; the time taken.
    template <class Fn> float RunUntil(float seconds, Fn&& done) {
        float t = 0.f;
        while (t < seconds && !done()) {
            engine.RunFrame(1.f / 60.f);
            t += 1.f / 60.f;
        }
        return t;
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
};

// Distance on the ground plane from the wall's footprint (0 inside it).
inline float DistanceToWall(Vec3 p) {
    const float dx = std::max(std::abs(p.x) - 8.f, 0.f);
    const float dz = std::max(std::abs(p.z) - 0.5f, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

inline float Flat(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

} // namespace platform::test
