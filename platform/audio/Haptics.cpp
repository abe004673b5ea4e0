/*
 * Passes rumble requests to a device and counts those it accepted, one counter per effect. The SDL
 * device looks its controller up afresh on each call and keeps no pointer between calls, so a
 * controller may come or go in the meantime.
 */
#include "platform/audio/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

class GamepadRumble : public RumbleDevice {
public:
    bool Rumble(float strength, float seconds) override {
        SDL_GameController* pad = FirstWithRumble();
        if (!pad) return false;
        // Scales 0..1 to the motors' 16-bit range: 0.6 becomes 39321. Clamping first keeps the
        // cast from wrapping.
        const auto motor =
            static_cast<Uint16>(std::lround(std::clamp(strength, 0.f, 1.f) * 0xFFFF));
        const auto ms = static_cast<Uint32>(std::lround(std::max(seconds, 0.f) * 1000.f));
        return SDL_GameControllerRumble(pad, motor, motor, ms) == 0;
    }

private:
    static SDL_GameController* FirstWithRumble() {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Only controllers someone opened (the window does) are found here.
            SDL_GameController* pad =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (pad && SDL_GameControllerHasRumble(pad)) return pad;
        }
        return nullptr;
    }
};

} // namespace

std::unique_ptr<RumbleDevice> MakeGamepadRumble() {
    return std::make_unique<GamepadRumble>();
}

bool Haptics::Rumble(Effect effect, float strength, float seconds) {
    if (!device_ || strength <= 0.f || seconds <= 0.f || Index(effect) >= kEffectCount)
        return false;
    // Counted only after the device accepts, so made_ never includes a refused rumble.
    if (!device_->Rumble(strength, seconds)) return false;
    ++made_[Index(effect)];
    return true;
}

void Haptics::Stop() {
    // Calls the device directly, because Haptics::Rumble turns zero strength away.
    if (device_) device_->Rumble(0.f, 0.f);
}

} // namespace platform
