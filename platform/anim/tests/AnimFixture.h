/*
 * Shared setup for the animator tests. Small helpers assemble states and transitions, the fixture
 * stores the finished controller and gives it to a new animator, and tests then run whole engine
 * frames and read the hit count.
 */
#pragma once
// Controllers built in code and a component that counts the animation events it gets.

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorService.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace platform::test {

// Counts Attack() calls and notes the animator's state at each.
class Swinger : public Component {
public:
    void Attack() {
        ++hits;
        // Runs after the increment, so the callback already sees this hit counted.
        if (onAttack) onAttack();
    }
    int hits = 0;
    std::function<void()> onAttack;
};

inline AnimatorState Clip(std::string name, float length, bool loop,
                          std::vector<AnimationEvent> events = {},
                          std::vector<AnimatorTransition> transitions = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    s.transitions = std::move(transitions);
    return s;
}

inline AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.destination = std::move(destination);
    t.conditions = std::move(conditions);
    return t;
}

// Has no conditions, so the exit time alone decides: 0.5 on a 2 s clip holds from 1 s on.
inline AnimatorTransition AtEnd(std::string destination, float exitTime = 1.f) {
    AnimatorTransition t;
    t.destination = std::move(destination);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

struct Animated : ::testing::Test {
    // A deque keeps references to its elements valid when more are appended, so controllers
    // already given to animators stay in place. Declared before the engine, so it is destroyed
    // after it.
    std::deque<AnimatorController> controllers; // the asset library of these tests
    Engine engine;
    AnimatorService& service = engine.AddService<AnimatorService>();

    Animated() { service.eventMethods().Register<Swinger>("Attack", &Swinger::Attack); }

    Animator& Make(AnimatorController c, const char* name = "character") {
        SceneObject& o = engine.scene().CreateObject(name);
        Animator& a = o.AddComponent<Animator>();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(a.SetController(&Keep(std::move(c))));
        return a;
    }
    AnimatorController& Keep(AnimatorController c) {
        return controllers.emplace_back(std::move(c));
    }
    // One looping clip of `length` seconds with an Attack event at `at`.
    Animator& Looping(float length, float at, Swinger*& swinger) {
        AnimatorController c;
        c.states = {Clip("Swing", length, true, {{at, "Attack"}})};
        c.defaultState = "Swing";
        Animator& a = Make(std::move(c));
        // Added after the controller is set, yet still found: receivers are looked up when the
        // animator is first advanced.
        swinger = &a.object().AddComponent<Swinger>();
        return a;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(dt);
    }
};

} // namespace platform::test
