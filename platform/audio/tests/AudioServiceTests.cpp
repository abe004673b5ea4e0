/*
 * Checks the audio service where no sound can be heard: with the device turned off in its settings
 * and with SDL's dummy driver. In both cases plays must still be counted and exactly one log line
 * written, with no error. The log capture is set up before the service, so it sees what
 * construction writes.
 */
#include "platform/audio/AudioService.h"
#include "platform/audio/Synth.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(AudioService, HeadlessPlaysSilentlyWithOneLineAndStillCounts) {
    Engine engine;
    LogCapture log(engine.log());
    AudioService audio(engine.log(), AudioSettings{.openDevice = false});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("effects are counted, not heard"));
    EXPECT_EQ(log.CountErrors(), 0u);
    EXPECT_FALSE(audio.deviceOpen());

    audio.Play(Effect::chop, 1.f);
    audio.Play(Effect::chop, 0.5f);
    audio.Play(Effect::coins, 0.2f);
    audio.Play(Effect::questDone, 0.f); // silent by volume: not played, not counted
    EXPECT_EQ(audio.played()[Index(Effect::chop)], 2u);
    EXPECT_EQ(audio.played()[Index(Effect::coins)], 1u);
    EXPECT_EQ(audio.played()[Index(Effect::questDone)], 0u);
    EXPECT_EQ(log.lines().size(), 1u) << "playing silently says nothing more";
}

TEST(AudioService, SilentVoicesRunOnAtTheFrameTimeAndStopAtOnce) {
    Engine engine;
    auto& audio = engine.AddService<AudioService>(engine.log(), AudioSettings{.openDevice = false});
    audio.Play(Effect::questDone, 1.f);
    audio.Play(Effect::chop, 1.f);
    EXPECT_EQ(audio.Playing(), 2u);
    // A frame of 0.15 s outlasts the chop (0.14 s) but not the fanfare (0.75 s), so exactly one
    // voice should end.
    engine.RunFrame(EffectSeconds(Effect::chop) + 0.01f);
    EXPECT_EQ(audio.Playing(), 1u) << "the chop is over, the fanfare goes on";
    audio.StopAll();
    EXPECT_EQ(audio.Playing(), 0u);
    audio.Play(Effect::car, 1.f);
    EXPECT_EQ(audio.Playing(), 1u) << "stopping does not keep later effects from playing";
}

TEST(AudioService, TheDummyDriverCountsAsNoDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable is set before the service is built and cleared only after it is
    // destroyed, so it covers the service's whole life.
    Engine engine;
    LogCapture log(engine.log());
    {
        AudioService audio(engine.log(), AudioSettings{});
        EXPECT_FALSE(audio.deviceOpen());
        audio.Play(Effect::purchase, 1.f);
        EXPECT_EQ(audio.played()[Index(Effect::purchase)], 1u);
        // Compared at the service's own sample rate, since the length in samples depends on it.
        EXPECT_EQ(audio.samples(Effect::purchase).size(),
                  Synthesize(Effect::purchase, audio.sampleRate()).size());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    // Read after the service is gone, so a line logged on shutdown would fail this too.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("dummy"));
    EXPECT_EQ(log.CountErrors(), 0u);
}

} // namespace
} // namespace platform
