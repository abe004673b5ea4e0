#pragma once
// Synth: the game's effects, generated in code. Each is a short mono recording
// of samples in -1..1, the same on every call for the same sample rate (its
// noise comes from a fixed seed), rising from silence and fading back to it so
// that starting or cutting one never clicks. Every effect peaks at kEffectPeak,
// leaving room for a few to sound together before the mixer has to clip.

#include "platform/audio/Effect.h"

#include <vector>

namespace platform {

inline constexpr float kEffectPeak = 0.5f;

// The samples of `effect` at `sampleRate` samples per second (8000 or more).
std::vector<float> Synthesize(Effect effect, int sampleRate);

// How long `effect` lasts, seconds.
float EffectSeconds(Effect effect);

} // namespace platform
