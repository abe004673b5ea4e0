/*
 * Checks which rumbles reach the device and which are counted, using a fake that logs accepted
 * calls into a vector owned by the test. Haptics owns the fake, so the tests look at that vector,
 * or at a reference kept from before the move. The last test uses the real SDL device with no
 * controller subsystem running.
 */
#include "platform/audio/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A controller that records what it was asked; `canRumble` off is a controller
// without motors (or none attached).
struct FakeRumble : RumbleDevice {
    struct Call {
        float strength, seconds;
    };
    bool canRumble = true;
    // Points at the test's vector, which must outlive the fake.
    std::vector<Call>* calls;
    explicit FakeRumble(std::vector<Call>& c) : calls(&c) {}
    bool Rumble(float strength, float seconds) override {
        if (!canRumble) return false;
        calls->push_back({strength, seconds});
        return true;
    }
};

TEST(Haptics, RumblesGoToTheControllerAndAreCountedByEffect) {
    std::vector<FakeRumble::Call> calls;
    Haptics haptics(std::make_unique<FakeRumble>(calls));
    EXPECT_TRUE(haptics.Rumble(Effect::purchase, 0.6f, 0.2f));
    EXPECT_TRUE(haptics.Rumble(Effect::chop, 0.3f, 0.05f));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].strength, 0.6f);
    EXPECT_FLOAT_EQ(calls[0].seconds, 0.2f);
    EXPECT_EQ(haptics.made()[Index(Effect::purchase)], 1u);
    EXPECT_EQ(haptics.made()[Index(Effect::chop)], 1u);
    haptics.Stop();
    // Stop reaches the device as a call of strength 0, yet leaves the counters alone.
    EXPECT_EQ(calls.back().strength, 0.f);
    EXPECT_EQ(haptics.made()[Index(Effect::chop)], 1u) << "stopping is not a rumble";
}

TEST(Haptics, NothingIsCountedWithoutARumbleOrWithoutAController) {
    std::vector<FakeRumble::Call> calls;
    auto device = std::make_unique<FakeRumble>(calls);
    // Stays valid after the move below, which hands over ownership but leaves the object in place.
    FakeRumble& pad = *device;
    Haptics haptics(std::move(device));
    struct Case {
        float strength, seconds;
        // Haptics itself turns away the first two rows, for zero strength and zero length; the
        // third gets as far as the device, which refuses it.
        bool motors;
    } cases[] = {{0.f, 0.2f, true}, {0.5f, 0.f, true}, {0.5f, 0.2f, false}};
    for (const Case& c : cases) {
        pad.canRumble = c.motors;
        EXPECT_FALSE(haptics.Rumble(Effect::questDone, c.strength, c.seconds));
    }
    // The fake would have logged the first two rows, as its motors were on, so an empty list
    // proves they never reached it.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(haptics.made()[Index(Effect::questDone)], 0u);

    // A null device is allowed: Rumble just returns false.
    Haptics none(nullptr);
    EXPECT_FALSE(none.Rumble(Effect::questDone, 1.f, 1.f));
}

TEST(Haptics, TheGamepadDeviceFindsNothingWithoutControllers) {
    // No controller subsystem started in this test: nothing to rumble, no crash.
    Haptics haptics(MakeGamepadRumble());
    EXPECT_FALSE(haptics.Rumble(Effect::purchase, 1.f, 0.1f));
    haptics.Stop();
}

} // namespace
} // namespace platform
