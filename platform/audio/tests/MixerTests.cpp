/*
 * Plays short constant recordings through a mixer, so that the expected samples can be worked out
 * by hand. The tests start voices, then check what a mix writes, how many voices still play, or
 * that nothing was allocated. Each mix moves the voices on by the buffer's length, so the order
 * and size of the mixes decide which voices are left.
 */
#include "platform/audio/Mixer.h"

#include "testing/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(Mixer, SumsVoicesAtTheirGainAndFreesThemAtTheirEnd) {
    const std::vector<float> a(4, 0.5f), b(2, 0.25f);
    Mixer mixer;
    mixer.Start(a, 1.f);
    mixer.Start(b, 0.5f);
    EXPECT_EQ(mixer.Playing(), 2u);
    // The 9s must vanish, since a mix overwrites the buffer. The first two samples are 0.5 + 0.25
    // * 0.5 = 0.625.
    std::vector<float> out(3, 9.f);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{0.625f, 0.625f, 0.5f}));
    EXPECT_EQ(mixer.Playing(), 1u) << "the shorter voice ended";
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.f, 0.f}));
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(Mixer, HoldsTheSumToFullScale) {
    const std::vector<float> loud(8, 0.9f), low(8, -0.9f);
    Mixer mixer;
    mixer.Start(loud, 1.f);
    mixer.Start(loud, 1.f);
    std::vector<float> out(8);
    mixer.Mix(out);
    for (float v : out)
        EXPECT_EQ(v, 1.f);
    // The loud pair ended with the 8 samples just mixed, so the low pair sums alone to -1.8 and is
    // held at -1.
    mixer.Start(low, 1.f);
    mixer.Start(low, 1.f);
    mixer.Mix(out);
    for (float v : out)
        EXPECT_EQ(v, -1.f);
}

TEST(Mixer, WithEveryVoiceBusyTheOldestMakesRoom) {
    const std::vector<float> longSound(100, 0.01f), fresh(100, 0.5f);
    Mixer mixer;
    mixer.Start(longSound, 1.f); // the oldest: it has played furthest
    std::vector<float> out(10);
    mixer.Mix(out);
    for (std::size_t i = 1; i < Mixer::kVoices; ++i)
        mixer.Start(longSound, 1.f);
    mixer.Start(fresh, 1.f);
    EXPECT_EQ(mixer.Playing(), Mixer::kVoices);
    std::vector<float> one(1);
    mixer.Mix(one);
    // Seven old voices at 0.01 and the fresh one; the first voice's 0.01 is gone.
    EXPECT_NEAR(one[0], 0.5f + 0.07f, 1e-6f);
}

TEST(Mixer, StopAllSilencesAtOnce) {
    const std::vector<float> s(100, 0.5f);
    Mixer mixer;
    mixer.Start(s, 1.f);
    mixer.Start(s, 1.f);
    mixer.StopAll();
    EXPECT_EQ(mixer.Playing(), 0u);
    std::vector<float> out(4, 1.f);
    mixer.Mix(out);
    EXPECT_EQ(out, std::vector<float>(4, 0.f));
}

TEST(Mixer, IgnoresEmptyRecordingsAndZeroGain) {
    Mixer mixer;
    mixer.Start({}, 1.f);
    const std::vector<float> s(4, 0.5f);
    mixer.Start(s, 0.f);
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(Mixer, StartAndMixAllocateNothing) {
    const std::vector<float> s(4096, 0.1f);
    std::vector<float> out(512);
    Mixer mixer;
    // Read after both buffers exist, so their own allocations do not count. A voice lasts 4096 /
    // 512 = 8 mixes, so voices overlap and end inside the loop.
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        mixer.Start(s, 0.5f);
        mixer.Mix(out);
    }
    mixer.StopAll();
    EXPECT_EQ(bench::AllocationCount(), before);
}

} // namespace
} // namespace platform
