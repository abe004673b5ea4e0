#pragma once
// Haptics: short rumbles of a game controller, as an engine service.
//
//     auto& haptics = engine.AddService<platform::Haptics>(platform::MakeGamepadRumble());
//     haptics.Rumble(platform::Effect::purchase, 0.6f, 0.15f);
//
// A rumble goes to the first attached controller that can rumble; with none
// attached it does nothing and is not counted. Each rumble is counted under the
// effect it goes with (the sound of the same moment), like the audio service's
// effects. The device is an interface so tests can stand in a controller.

#include "platform/audio/Effect.h"

#include "platform/core/EngineService.h"

#include <memory>

namespace platform {

// Where rumbles go: a controller with motors, or a stand-in.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Starts a rumble of `strength` (0..1) for `seconds`, replacing one that
    // runs; false when no attached controller can rumble. Strength 0 stops.
    virtual bool Rumble(float strength, float seconds) = 0;
};

// The first open SDL game controller that reports rumble (the window opens the
// controllers as they are attached). Without SDL's controller subsystem no
// controller is ever found.
std::unique_ptr<RumbleDevice> MakeGamepadRumble();

class Haptics : public EngineService {
public:
    explicit Haptics(std::unique_ptr<RumbleDevice> device) : device_(std::move(device)) {}

    // Rumbles for `effect`'s moment; true (and counted) when a controller took it.
    bool Rumble(Effect effect, float strength, float seconds);
    // Stops a rumble that runs.
    void Stop();

    // Rumbles made since the service was made, by Index(effect).
    const EffectCounts& made() const { return made_; }

private:
    std::unique_ptr<RumbleDevice> device_;
    EffectCounts made_{};
};

} // namespace platform
