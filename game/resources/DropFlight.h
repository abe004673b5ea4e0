#pragma once
// The flight every dropped piece takes, counted or visual-only: a parabolic arc
// of random shape towards where it is collected.

#include "platform/core/Transform.h"

#include <functional>

namespace game {

// Flies `piece` to `target` (followed while it moves) over `time` seconds, the
// arc's peak offsets drawn from the engine's random source: sideways and depth
// within ±2 m, height 3 to 5 m. `onComplete` runs on arrival.
void FlyDroppedPiece(platform::Transform& piece, platform::Transform& target, float time,
                     std::function<void()> onComplete);

} // namespace game
