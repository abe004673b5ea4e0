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
    engine.scene().DestroyImmediate(o);
    EXPECT_FALSE(h);
}

TEST(Handles, OutliveTheEngine) {
    Handle<SceneObject> h;
    {
        Engine engine;
        h = engine.scene().CreateObject("a").handle();
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
}
