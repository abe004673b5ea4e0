#pragma once
// Easing curves: how a tween's progress (elapsed time over duration, 0-1) maps to
// the fraction of the way from the start value to the end value.

#include <cstdint>

namespace platform {

enum class Ease : std::uint8_t {
    Linear,   // t
    QuadOut,  // 1 - (1 - t)^2: fast start, gentle arrival; the default
    CubicIn,  // t^3
    CubicOut, // 1 - (1 - t)^3
};

inline constexpr Ease kDefaultEase = Ease::QuadOut;

// The eased fraction for progress t, clamped to 0-1. Every curve gives exactly 0
// at 0 and exactly 1 at 1.
float EaseValue(Ease ease, float t);

} // namespace platform
