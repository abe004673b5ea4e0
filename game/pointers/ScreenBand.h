#pragma once
// The geometry edge-of-screen pointers share: the border band they keep out of,
// the direction they turn to, and where the line from the player leaves the view.

#include "platform/camera/Camera.h"
#include "platform/camera/Plane.h"
#include "platform/core/Math.h"

#include <array>

namespace game {

// Screen point (pixels) moved into the band `border` pixels in from each edge.
// Per axis: at or below the border it becomes the border, then at or beyond the
// far border it becomes that (so on a screen narrower than two borders the far
// one wins).
platform::Vec2 ClampToBand(platform::Vec2 screen, float border, float width, float height);

// Strictly inside the band: a point on the band's inner line counts as outside.
bool InsideBand(platform::Vec2 screen, float border, float width, float height);

// The direction a pointer turns to: from the camera to the target in x and y,
// with the target's own depth (the camera's is not taken off), as a unit vector;
// zero when its length is at most 0.00001.
platform::Vec3 PointerDirection(platform::Vec3 cameraPosition, platform::Vec3 target);

// atan2 of the direction's y over x, degrees from -180 to 180.
float PointerAngle(platform::Vec3 direction);

// Where the screen line from `from` (outside `box`) to `to` (inside it) first
// enters the box, pulled back towards `from` by `gap` pixels, or further, until
// an icon of half size `half` centred there clears the side it entered by: the
// place beside a panel that hides `to`. The box is min and max corners, pixels.
platform::Vec2 EntryBeside(platform::Vec2 from, platform::Vec2 to, platform::Vec2 boxMin,
                           platform::Vec2 boxMax, float gap, platform::Vec2 half);

// Distance along `ray` to its first crossing of a side plane (left, right,
// bottom, top) ahead of its origin; +infinity when it crosses none.
float FirstSideCrossing(const std::array<platform::Plane, platform::Camera::kPlaneCount>& planes,
                        const platform::Ray& ray);

} // namespace game
