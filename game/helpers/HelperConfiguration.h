#pragma once
// HelperConfiguration: how a worker helper walks and strikes. A helper reads it
// when it starts walking or striking, so a swapped configuration takes effect
// at the next walk or strike.

#include "framework/IInjectable.h"

namespace game::helpers {

class HelperConfiguration : public Corvane::ConfigurationAsset {
public:
    float Speed = 0.f;              // metres per second, the agent's speed while walking
    float Damage = 0.f;             // health taken per strike
    float AttackSpeedPercent = 1.f; // animator playback speed while striking (1 = normal)
};

} // namespace game::helpers
