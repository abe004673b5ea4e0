#include "platform/physics/Footprint.h"

#include <cmath>

namespace platform {

bool Footprint::Near(const Footprint& o, float tolerance) const {
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    return kind == o.kind && near(x, o.x) && near(y, o.y) && near(angle, o.angle) &&
           near(halfX, o.halfX) && near(halfY, o.halfY) && near(radius, o.radius);
}

namespace ground {

float AngleFromYaw(float yawDegrees) {
    return -glm::radians(yawDegrees);
}
float YawFromAngle(float angle) {
    return -glm::degrees(angle);
}

GroundPose PoseOf(const Mat4& m) {
    GroundPose p;
    p.x = m[3][0];
    p.y = m[3][2];
    // The turn of the local x axis on the ground; an object rolled so far that
    // its x axis stands upright turns by its forward axis instead.
    const Vec3 right(m[0]);
    if (right.x * right.x + right.z * right.z > 1e-8f) {
        p.angle = std::atan2(right.z, right.x);
    } else {
        const Vec3 forward(m[2]);
        p.angle = std::atan2(-forward.x, forward.z);
    }
    return p;
}

Footprint ToLocal(const Footprint& world, const GroundPose& frame) {
    Footprint local = world;
    const float dx = world.x - frame.x;
    const float dy = world.y - frame.y;
    const float c = std::cos(frame.angle);
    const float s = std::sin(frame.angle);
    local.x = c * dx + s * dy;
    local.y = -s * dx + c * dy;
    local.angle = world.angle - frame.angle;
    return local;
}

} // namespace ground
} // namespace platform
