/*
 * Turns a tween's progress into its eased fraction; both ends return early, so the curves work
 * strictly between 0 and 1.
 */
#include "platform/tween/Easing.h"

namespace platform {

float EaseValue(Ease ease, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadOut: {
        const float r = 1.f - t;
        return 1.f - r * r;
    }
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut: {
        const float r = 1.f - t;
        return 1.f - r * r * r;
    }
    }
    // Reached for a value outside the enum, which plays as linear.
    return t;
}

} // namespace platform
