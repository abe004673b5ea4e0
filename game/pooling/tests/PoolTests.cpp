/*
 * Exercises the pool's life cycle with instances built in code instead of from templates. A pool
 * takes ownership of a factory, asks it for the initial instances and again whenever none is idle,
 * activates an instance on Pull and gets it back through ReturnToPool. The engine here has no
 * tween service, so timed returns run as routines advanced by RunFrame. The recurring rule is that
 * an instance is listed as idle at most once, however its return comes about.
 */
#include "game/pooling/Factory.h"
#include "game/pooling/MonoPooled.h"
#include "game/pooling/Pool.h"
#include "game/pooling/TemporaryMonoPooled.h"

#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace game;
using platform::Engine;
using platform::SceneObject;

namespace {

// Builds instances in code under a container, inactive, as a template factory would.
template <class T> class CodeFactory : public IFactory<T> {
public:
    // Keeps references, so the engine and the container must outlive the factory and the pool that
    // owns it.
    CodeFactory(Engine& engine, SceneObject& container) : engine_(engine), container_(container) {}
    T* CreatePoolObject() override {
        auto& o = engine_.scene().CreateObject("piece" + std::to_string(++made_),
                                               &container_.transform());
        T& t = o.template AddComponent<T>();
        // Instances are handed over inactive; it is Pull that activates them.
        o.SetActive(false);
        return &t;
    }

private:
    Engine& engine_;
    SceneObject& container_;
    int made_ = 0;
};

struct PoolFixture : ::testing::Test {
    Engine engine;
    SceneObject& container = engine.scene().CreateObject("container");
    // Each call makes a new factory, which the pool then owns; all of them build under the same
    // container.
    template <class T> std::unique_ptr<IFactory<T>> Factory() {
        return std::make_unique<CodeFactory<T>>(engine, container);
    }
};

} // namespace

TEST_F(PoolFixture, EmptyPoolCreatesOnDemandAndReusesAfterReturn) {
    Pool<MonoPooled> pool(Factory<MonoPooled>(), 0);
    EXPECT_EQ(pool.createdCount(), 0u);
    MonoPooled* a = pool.Pull();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->object().activeSelf());
    a->ReturnToPool();
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_EQ(pool.Pull(), a);
    EXPECT_EQ(pool.createdCount(), 1u);
}

// `a` is the prebuilt instance, `b` and `c` are created on demand. They return as c, a, b and must
// leave in that order; a last-in, first-out pool would hand out `b` first.
TEST_F(PoolFixture, InstancesComeBackOutInTheOrderTheyWereReturned) {
    Pool<MonoPooled> pool(Factory<MonoPooled>(), 1);
    MonoPooled* a = pool.Pull();
    MonoPooled* b = pool.Pull();
    MonoPooled* c = pool.Pull();
    EXPECT_EQ(pool.createdCount(), 3u);
    c->ReturnToPool();
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_EQ(pool.Pull(), c);
    EXPECT_EQ(pool.Pull(), a);
    EXPECT_EQ(pool.Pull(), b);
    EXPECT_EQ(pool.createdCount(), 3u);
}

TEST_F(PoolFixture, TemporaryObjectReturnsItselfAfterItsTimerAndTellsSubscribersFirst) {
    Pool<TemporaryMonoPooled> pool(Factory<TemporaryMonoPooled>(), 1);
    TemporaryMonoPooled* t = pool.Pull();
    t->timer = 0.5f;
    t->ReturnToPool(); // the timer is read when pulled: pull again with it set
    ASSERT_EQ(pool.Pull(), t);
    bool wasActiveWhenTold = false;
    t->ReadyToReturnPool.Subscribe(
        [&](TemporaryMonoPooled& self) { wasActiveWhenTold = self.object().activeSelf(); });
    // Four steps of 0.1 s stay below the 0.5 s timer; the fifth reaches it.
    for (int i = 0; i < 4; ++i)
        engine.RunFrame(0.1f);
    EXPECT_TRUE(t->object().activeSelf()) << "0.4 s in";
    engine.RunFrame(0.1f);
    EXPECT_FALSE(t->object().activeSelf()) << "0.5 s in";
    EXPECT_TRUE(wasActiveWhenTold);
    EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(PoolFixture, EarlyReturnCancelsTheTimerSoItIsNotReturnedTwice) {
    Pool<TemporaryMonoPooled> pool(Factory<TemporaryMonoPooled>(), 1);
    pool.Pull()->timer = 0.2f; // first pull gets timer 0; set it for the next use
    engine.RunFrame(0.1f);     // returned by its zero timer
    TemporaryMonoPooled* t = pool.Pull();
    t->ReturnToPool(); // early, by hand
    EXPECT_EQ(pool.idleCount(), 1u);
    // Half a second is well past the 0.2 s timer that the early return should have cancelled.
    for (int i = 0; i < 5; ++i)
        engine.RunFrame(0.1f);
    EXPECT_EQ(pool.idleCount(), 1u) << "listed twice would hand it out twice";
}

TEST_F(PoolFixture, TemporaryObjectUnderAnInactiveContainerGetsNoTimer) {
    Pool<TemporaryMonoPooled> pool(Factory<TemporaryMonoPooled>(), 1);
    container.SetActive(false);
    TemporaryMonoPooled* t = pool.Pull();
    EXPECT_TRUE(t->object().activeSelf());
    // The instance's own active flag is set, but with its container inactive no timer routine is
    // started, and activating the container later does not start one.
    EXPECT_EQ(t->runningRoutines(), 0u);
    container.SetActive(true);
    for (int i = 0; i < 5; ++i)
        engine.RunFrame(0.1f);
    EXPECT_TRUE(t->object().activeSelf()) << "stays out until returned by hand";
}

TEST_F(PoolFixture, ReturnsDuringTeardownAreIgnoredAndOutlivingThePoolIsSafe) {
    // Asks to be returned whenever it is disabled, so the deactivation inside ReturnToPool calls
    // it again.
    struct ReturnOnDisable : MonoPooled {
        void OnDisable() override { ReturnToPool(); }
    };
    auto pool = std::make_unique<Pool<ReturnOnDisable>>(Factory<ReturnOnDisable>(), 1);
    ReturnOnDisable* r = pool->Pull();
    engine.RunFrame(0.f);
    // The handle becomes empty when the instance is destroyed, whereas the raw pointer would
    // dangle.
    platform::Handle<ReturnOnDisable> h = platform::MakeHandle(r);
    pool.reset(); // the pool goes first; the instance must not push into it
    // Without its pool the instance is still deactivated; it is just not listed anywhere.
    r->ReturnToPool();
    EXPECT_FALSE(r->object().activeSelf());
    engine.NewScene("next"); // teardown disables and destroys it without a fault
    EXPECT_FALSE(h);
}

TEST(PlainPool, OwnsPlainInstancesMadeFromStoredArguments) {
    // Needs no scene object. `pool` is null until SetParentPool, which must come before the first
    // return.
    struct Plain : IPooledObject {
        explicit Plain(int v) : value(v) {}
        void ReturnToPool() override { pool->Push(*this); }
        void Initialize() override { ++uses; }
        void SetParentPool(IPool& p) override { pool = &p; }
        int value;
        int uses = 0;
        IPool* pool = nullptr;
    };
    Pool<Plain> pool(std::make_unique<Factory<Plain, int>>(7), 1);
    Plain* p = pool.Pull();
    EXPECT_EQ(p->value, 7);
    p->ReturnToPool();
    EXPECT_EQ(pool.Pull(), p);
    // Initialize runs once per Pull, and building the instance in advance does not count as a use.
    EXPECT_EQ(p->uses, 2);
}
