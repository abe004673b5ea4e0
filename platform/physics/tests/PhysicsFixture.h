#pragma once
// A small world for physics tests: an engine with a PhysicsWorld, helpers to
// build bodies and colliders in code, and a component that writes the trigger
// contacts it receives into a shared journal.

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {

using Journal = std::vector<std::string>;

// Writes "<object> enter <other object>" / "<object> exit <other object>".
class ContactJournal : public Component {
public:
    explicit ContactJournal(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back(object().name() + " enter " + other.object().name());
    }
    void OnTriggerExit(Collider& other) override {
        journal_.push_back(object().name() + " exit " + other.object().name());
    }

private:
    Journal& journal_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld& world = engine.AddService<PhysicsWorld>();
    Journal journal;

    float step() const { return engine.time().fixedDeltaTime; }

    // One frame of exactly one physics step, n times.
    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(step());
    }

    SceneObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = engine.scene().CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // An object that journals its contacts, with a collider of type C.
    template <class C>
    C& JournalledCollider(const std::string& name, Vec3 position, bool trigger, Transform* parent) {
        SceneObject& o = Object(name, position, parent);
        o.AddComponent<ContactJournal>(journal);
        auto& c = o.AddComponent<C>();
        c.isTrigger = trigger;
        return c;
    }

    SceneObject& Sphere(const std::string& name, Vec3 position, float radius, bool trigger,
                        Transform* parent = nullptr) {
        auto& c = JournalledCollider<SphereCollider>(name, position, trigger, parent);
        c.radius = radius;
        return c.object();
    }

    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger,
                     Transform* parent = nullptr) {
        auto& c = JournalledCollider<BoxCollider>(name, position, trigger, parent);
        c.size = size;
        return c.object();
    }

    Rigidbody& Body(SceneObject& o, bool kinematic = false) {
        auto& b = o.AddComponent<Rigidbody>();
        b.isKinematic = kinematic;
        return b;
    }

    // The journal so far, emptied.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

} // namespace platform::test
