#pragma once
// AudioService: the game's effects through SDL2's audio, as an engine service.
//
//     auto& audio = engine.AddService<platform::AudioService>(engine.log(),
//     platform::AudioSettings{}); audio.Play(platform::Effect::chop, 0.8f);
//
// Made, it opens the default output device (mono, float samples) and takes
// every effect at the device's rate from the effects cache in the data
// directory, synthesising them only when the cache has none (EffectsCache.h). Play starts a voice
// of the mixer; SDL's audio thread pulls the mix through a callback that only adds up voices,
// allocation-free. The game thread's calls (Play, StopAll, Playing) lock the device around the few
// words of voice state they touch, so the callback never sees a half-started voice.
//
// Where no device opens (no sound hardware or server, a headless run, or SDL's
// dummy driver, which opens but plays into nothing) one information line says
// so, and the service plays silently: Play still counts what it would have
// played, and the voices run on at the engine's unscaled frame time (mixed into
// a scratch buffer at the end of each frame), so tests and the driver see the
// same counts and voices either way.

#include "platform/audio/Effect.h"
#include "platform/audio/Mixer.h"

#include "platform/core/EngineService.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform {

class Log;

struct AudioSettings {
    bool openDevice = true;  // false: silent from the start (headless runs)
    int sampleRate = 48000;  // asked of the device, samples per second
    int bufferFrames = 1024; // samples per callback: about 21 ms at 48 kHz
};

class AudioService : public EngineService {
public:
    // `cacheDirectory`: where the synthesised effects are kept between runs (the
    // data directory); empty: synthesised in memory at each start.
    AudioService(Log& log, const AudioSettings& settings,
                 const std::filesystem::path& cacheDirectory = {});
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Plays `effect` at `volume` (0..1; 0 or less: nothing, not counted).
    void Play(Effect effect, float volume);
    // Silences every voice playing now.
    void StopAll();
    // Voices sounding now.
    std::size_t Playing() const;

    // True while a device that is heard is open.
    bool deviceOpen() const { return device_ != 0; }
    // What the device runs at, samples per second (the asked rate while silent).
    int sampleRate() const { return sampleRate_; }
    // Effects played since the service was made, by Index(effect).
    const EffectCounts& played() const { return played_; }
    // An effect's samples, as the mixer plays them.
    std::span<const float> samples(Effect effect) const { return samples_[Index(effect)]; }

    // --- Engine service: while silent, the voices advance by the frame's time.
    void EndFrame(Engine& engine) override;
    // Advances silent voices by `seconds` (what EndFrame does with the frame time).
    void AdvanceSilently(float seconds);

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    bool OpenDevice(Log& log, const AudioSettings& settings);

    Mixer mixer_;
    std::array<std::vector<float>, kEffectCount> samples_;
    EffectCounts played_{};
    std::vector<float> scratch_;     // silent mixing, sized once
    double silentSamplesOwed_ = 0.0; // fractions of a sample carried between frames
    std::uint32_t device_ = 0;       // SDL_AudioDeviceID; 0: silent
    bool subsystemStarted_ = false;
    int sampleRate_ = 0;
};

} // namespace platform
