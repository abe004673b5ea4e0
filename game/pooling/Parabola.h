#pragma once
// The arc that carries dropped pieces and money to where they are counted.

#include "platform/core/Math.h"

namespace game {

// The straight line from `start` to `end` at clamp(t, 0, 1), plus an offset on
// each world axis of 4·k·t·(1 − t): zero at both ends, the full k (width on x,
// height on y, depth on z) at t = 0.5. The offsets use t unclamped.
platform::Vec3 Parabola(platform::Vec3 start, platform::Vec3 end, float width, float height,
                        float depth, float t);

} // namespace game
