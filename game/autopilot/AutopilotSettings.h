#pragma once
// AutopilotSettings: the designer's numbers for the autopilot (assets/config/autopilot.json).

#include "framework/IInjectable.h"

namespace game {

class AutopilotSettings : public Corvane::ConfigurationAsset {
public:
    // Game seconds without progress (a new tutorial step, a bought zone, a new
    // level) after which the autopilot gives up and says where it is stuck.
    float stuckSeconds = 600.f;
    // Game seconds a headless run without a frame count may last at most.
    float capSeconds = 14400.f;
    // How close to a path corner counts as there, metres.
    float cornerRadius = 0.4f;
    // How close to a spot to stand in (a buy zone's ring, a container) is close enough, metres.
    float standRadius = 0.3f;
    // Game seconds between path queries towards the same goal.
    float repathSeconds = 0.5f;
    // Game seconds between two clicks of the same button.
    float clickSeconds = 0.25f;
    // Game seconds of no headway with the stick held before stepping aside,
    // and how long the step aside lasts.
    float blockedSeconds = 1.f;
    float sidestepSeconds = 0.6f;
    // Entering a car: a ring entered while the car cools down does not fill,
    // so after `carRingSeconds` within `carRingRadius` of its centre the
    // player steps out beyond `carStepOutRadius` and in again.
    float carRingRadius = 0.6f;
    float carStepOutRadius = 3.f;
    float carRingSeconds = 2.5f;
};

} // namespace game
