#pragma once
// Footprint: a collider's outline on the ground plane. The game is played on
// flat ground, so contacts are computed in 2D: Box2D's (x, y) is the world's
// (x, z) and height never separates two objects.
//
// Angles follow Box2D (radians, counter-clockwise from +x towards +y), which is
// minus the yaw about +Y (the world is left-handed): a yaw of 90 degrees is an
// angle of -pi/2.

#include "platform/core/Math.h"

#include <cstdint>

namespace platform {

struct Footprint {
    enum class Kind : std::uint8_t {
        Circle,  // `radius` around the centre
        Box,     // half extents `halfX` x `halfY`, turned by `angle`
        Stadium, // a segment of half length `halfX` along `angle`, swept by `radius`
    };
    Kind kind = Kind::Circle;
    float x = 0.f, y = 0.f; // centre, metres (world x, z)
    float angle = 0.f;      // radians
    float halfX = 0.f;      // metres
    float halfY = 0.f;      // metres
    float radius = 0.f;     // metres

    // Same kind and every value within `tolerance` (metres, radians).
    bool Near(const Footprint& o, float tolerance) const;
};

// A pose on the ground plane: position (world x, z) and angle (radians, as above).
struct GroundPose {
    float x = 0.f, y = 0.f;
    float angle = 0.f;
    bool operator==(const GroundPose&) const = default;
};

namespace ground {
// Box2D angle of a yaw in degrees, and back.
float AngleFromYaw(float yawDegrees);
float YawFromAngle(float angle);
// The ground pose of a world matrix: its origin and the turn of its x axis.
GroundPose PoseOf(const Mat4& localToWorld);
// `world` seen from `frame` (the frame's origin and angle become zero).
Footprint ToLocal(const Footprint& world, const GroundPose& frame);
} // namespace ground

} // namespace platform
