#pragma once
// Game time of the current frame. Written by the engine's frame loop only.

#include <cstdint>

namespace platform {

struct Time {
    // Settings.
    float fixedDeltaTime = 0.02f;       // seconds per physics step
    float maximumDeltaTime = 1.f / 3.f; // frame time is clamped to this, seconds
    float timeScale = 1.f;              // 0 pauses game time; unscaled time goes on

    // Read-outs of the current frame.
    float deltaTime = 0.f;         // scaled, clamped frame time, seconds
    float unscaledDeltaTime = 0.f; // clamped frame time before scaling, seconds
    double time = 0.0;             // scaled seconds since the engine started
    double unscaledTime = 0.0;     // unscaled seconds since the engine started
    double fixedTime = 0.0;        // scaled seconds of physics steps taken
    std::uint64_t frameCount = 0;  // frames begun, the current one included
    bool inFixedStep = false;      // true inside physics-step callbacks

    // The frame delta as a callback sees it: the physics step inside physics-step
    // callbacks, the frame time everywhere else.
    float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

} // namespace platform
