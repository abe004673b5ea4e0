/*
 * Feeds one mixer from either an SDL output device or a silent clock; a nonzero device_ decides
 * which. The constructor settles the rate, loads the samples at that rate and only then lets the
 * callback run. With a device, SDL's thread drives Mix and the game thread locks around its own
 * mixer calls; without one, EndFrame drives Mix from the game thread and no lock is taken.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/EffectsCache.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace platform {

AudioService::AudioService(Log& log, const AudioSettings& settings,
                           const std::filesystem::path& cacheDirectory)
    : sampleRate_(settings.sampleRate) {
    if (!settings.openDevice)
        log.Info("audio: no sound device in a headless run; effects are counted, not heard");
    else if (OpenDevice(log, settings))
        log.Info("audio: {} at {} Hz", SDL_GetCurrentAudioDriver(), sampleRate_);
    // Has to follow OpenDevice, which may replace sampleRate_: samples made for 48000 Hz but
    // played at 44100 Hz would sound lower and last longer.
    samples_ = LoadOrSynthesizeEffects(log, cacheDirectory, sampleRate_);
    if (device_)
        SDL_PauseAudioDevice(device_, 0);
    else
        scratch_.resize(static_cast<std::size_t>(settings.bufferFrames));
}

bool AudioService::OpenDevice(Log& log, const AudioSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info("audio: no sound device ({}); effects are counted, not heard", SDL_GetError());
        return false;
    }
    // Set before the driver is looked at, so the destructor still shuts the subsystem down when
    // the dummy driver or a failed open returns false below.
    subsystemStarted_ = true;
    if (std::string_view(SDL_GetCurrentAudioDriver()) == "dummy") {
        log.Info("audio: SDL's dummy driver; effects are counted, not heard");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(settings.bufferFrames);
    want.callback = &AudioService::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // SDL converts to whatever the hardware takes, except the rate: the effects
    // are generated at the device's own rate instead of being resampled.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log.Info("audio: no sound device ({}); effects are counted, not heard", SDL_GetError());
        return false;
    }
    sampleRate_ = got.freq;
    return true;
}

AudioService::~AudioService() {
    // Closing the device ends the callback before mixer_ and samples_, which it reads, are
    // destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last subsystem gone: let SDL release what it keeps for the process.
    if (subsystemStarted_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void AudioService::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* service = static_cast<AudioService*>(self);
    service->mixer_.Mix(std::span<float>(reinterpret_cast<float*>(stream),
                                         static_cast<std::size_t>(bytes) / sizeof(float)));
}

void AudioService::Play(Effect effect, float volume) {
    if (volume <= 0.f || Index(effect) >= kEffectCount) return;
    ++played_[Index(effect)];
    if (device_) SDL_LockAudioDevice(device_);
    mixer_.Start(samples_[Index(effect)], volume);
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioService::StopAll() {
    if (device_) SDL_LockAudioDevice(device_);
    mixer_.StopAll();
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioService::EndFrame(Engine& engine) {
    if (!device_) AdvanceSilently(engine.time().unscaledDeltaTime);
}

void AudioService::AdvanceSilently(float seconds) {
    // With a device open, mixing belongs to the callback. An empty scratch buffer would make n
    // zero below, and the loop would never end.
    if (device_ || scratch_.empty() || seconds <= 0.f) return;
    // At 48000 Hz a 0.05 s frame owes about 2400 samples, mixed as 1024, 1024 and 352 with the
    // default buffer. At 22050 Hz a 1/60 s frame owes about 367.5: 367 are mixed and the half
    // waits for the next frame.
    silentSamplesOwed_ += static_cast<double>(seconds) * sampleRate_;
    while (silentSamplesOwed_ >= 1.0 && mixer_.Playing() > 0) {
        const std::size_t n =
            std::min(scratch_.size(), static_cast<std::size_t>(silentSamplesOwed_));
        mixer_.Mix(std::span<float>(scratch_.data(), n));
        silentSamplesOwed_ -= static_cast<double>(n);
    }
    // Time that passes with nothing playing is dropped, or the next effect would skip ahead by it.
    if (mixer_.Playing() == 0) silentSamplesOwed_ = 0.0;
}

std::size_t AudioService::Playing() const {
    if (!device_) return mixer_.Playing();
    SDL_LockAudioDevice(device_);
    const std::size_t n = mixer_.Playing();
    SDL_UnlockAudioDevice(device_);
    return n;
}

} // namespace platform
