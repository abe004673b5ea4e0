/*
 * Checks when a Handle to an object, component or interface reads as empty: at the end of the
 * frame after Destroy, at once after DestroyImmediate, after the engine is gone, and after
 * RenewHandle. Copies and upcasts of a handle follow the same target and empty together with it.
 * Renewal ends the current life of one target without destroying it, so older handles empty while
 * new ones work.
 */
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

TEST(Handles, DestroyedComponentReadsEmptyOnlyAfterTheFrameEnds) {
    Engine engine;
    auto& o = engine.scene().CreateObject("a");
    auto& counter = o.AddComponent<UpdateCounter>();
    Handle<UpdateCounter> h = MakeHandle(&counter);
    Handle<SceneObject> oh = o.handle();

    struct Killer : Component {
        Handle<UpdateCounter> victim;
        bool sawAfterDestroy = false;
        void Update() override {
            // Destroy only queues the removal, so the second read of victim in the same Update
            // still finds the component. By the end of RunFrame both the component's handle and
            // its object's handle are empty.
            if (auto* v = victim.get()) {
                scene().Destroy(v->object());
                sawAfterDestroy = victim.get() != nullptr;
            }
        }
    };
    auto& killer = engine.scene().CreateObject("k").AddComponent<Killer>();
    killer.victim = h;
    engine.RunFrame(0.016f);
    EXPECT_TRUE(killer.sawAfterDestroy) << "the handle must still read within the frame";
    EXPECT_FALSE(h);
    EXPECT_FALSE(oh);
}

TEST(Handles, ImmediateRemovalEmptiesAtOnceAndCopiesShareTheState) {
    Engine engine;
    auto& o = engine.scene().CreateObject("a");
    auto& c = o.AddComponent<UpdateCounter>();
    Handle<Component> base = c.handle();
    Handle<UpdateCounter> typed = MakeHandle(&c);
    Handle<Component> upcast = typed;
    Handle<UpdateCounter> copy = typed;
    // Handles reached by different routes, one from the component and one by upcast from the typed
    // handle, compare equal when they share target and life.
    EXPECT_TRUE(base == upcast);
    engine.scene().DestroyImmediate(c);
    EXPECT_FALSE(base);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(upcast);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(o.handle()) << "removing a component leaves its object";
}

struct IThing {
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};
// The interface is a second base, so an IThing pointer generally has another address than the
// Component in the same object. The handle has to find the component behind it and not rely on the
// address.
struct Thing : Component, IThing {
    int Value() const override { return 7; }
};

TEST(Handles, InterfaceHandlesFollowTheComponentBehindThem) {
    Engine engine;
    auto& o = engine.scene().CreateObject("a");
    auto& t = o.AddComponent<Thing>();
    IThing* asInterface = o.GetComponent<IThing>();
    ASSERT_EQ(asInterface, static_cast<IThing*>(&t));
    Handle<IThing> h = MakeHandle(asInterface);
    EXPECT_EQ(h->Value(), 7);
    // Removes the whole object, and the interface handle must notice although it was made from a
    // pointer that knows nothing of components.
    engine.scene().DestroyImmediate(o);
    EXPECT_FALSE(h);
}

TEST(Handles, OutliveTheEngine) {
    // Declared outside the scope so that it is read after the engine and its scene are destroyed;
    // the answer cannot depend on memory they owned.
    Handle<SceneObject> h;
    {
        Engine engine;
        h = engine.scene().CreateObject("a").handle();
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
}

// A pooled object taken back and reused: those who held it before must not reach
// its next use, while those who take it afterwards do, and the references among
// its own parts keep working.
TEST(Handles, RenewalEmptiesOnlyTheEarlierHandlesOfWhatWasRenewed) {
    Engine engine;
    auto& o = engine.scene().CreateObject("pooled");
    auto& c = o.AddComponent<UpdateCounter>();
    auto& t = o.AddComponent<Thing>();
    auto& child = engine.scene().CreateObject("child", &o.transform());

    Handle<SceneObject> objectBefore = o.handle();
    Handle<UpdateCounter> componentBefore = MakeHandle(&c);
    Handle<Component> upcastBefore = componentBefore;
    Handle<IThing> sibling = MakeHandle(static_cast<IThing*>(&t));
    Handle<SceneObject> childObject = child.handle();

    // Renewal does not spread. The object is renewed, yet its component t and its child keep their
    // handles; c loses its own only because it is renewed separately on the next line.
    o.RenewHandle();
    c.RenewHandle();
    // Made after the renewal but from an older handle, so it must take over the old life, not the
    // current one.
    Handle<UpdateCounter> copiedAfter = componentBefore; // a copy keeps the old life
    EXPECT_FALSE(objectBefore);
    EXPECT_FALSE(componentBefore);
    EXPECT_FALSE(upcastBefore);
    EXPECT_FALSE(copiedAfter);
    EXPECT_EQ(sibling->Value(), 7) << "a component not renewed keeps its handles";
    EXPECT_EQ(childObject.get(), &child) << "so does a child";

    Handle<SceneObject> objectAfter = o.handle();
    Handle<UpdateCounter> componentAfter = MakeHandle(&c);
    Handle<Component> upcastAfter = componentAfter;
    EXPECT_EQ(objectAfter.get(), &o);
    EXPECT_EQ(componentAfter.get(), &c);
    EXPECT_EQ(upcastAfter.get(), &c);
    // Both handles were made for c, but before and after its renewal. SameTarget therefore
    // compares the life as well as the component.
    EXPECT_FALSE(componentAfter.SameTarget(copiedAfter)) << "two lives of one target differ";
    EXPECT_TRUE(componentBefore.SameTarget(copiedAfter));
    EXPECT_FALSE(componentBefore == componentAfter);

    o.RenewHandle(); // a second reuse leaves the first reuse's handles behind too
    // Only the object was renewed this second time; componentAfter stays valid until the removal
    // below.
    EXPECT_FALSE(objectAfter);
    EXPECT_TRUE(o.handle());

    engine.scene().DestroyImmediate(o);
    EXPECT_FALSE(componentAfter) << "destruction still empties the current life";
    EXPECT_FALSE(sibling);
}
