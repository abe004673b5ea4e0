/*
 * Builds, compares and converts rotations and steps values towards a target without overshooting.
 * The functions keep no state. Degrees are converted to radians at the trigonometric calls, and
 * near-zero lengths are handled before a division so that degenerate input gives a defined result.
 */
#include "platform/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace platform::math {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
} // namespace

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec3(0.f);
}

Vec2 Normalized(Vec2 v) {
    const float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec2(0.f);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3(0.f)) return Identity();
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) <= kNormalizeEpsilon) {
        // Forward parallel to up: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.99f ? Up() : Forward(), f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The axes are the matrix columns, so +X maps to r, +Y to u and +Z to f.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quat FromEuler(Vec3 degrees) {
    const Quat qx = AngleAxis(degrees.x, Right());
    const Quat qy = AngleAxis(degrees.y, Up());
    const Quat qz = AngleAxis(degrees.z, Forward());
    return qy * qx * qz;
}

float NormalizeAngle(float degrees) {
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270.
    float a = std::fmod(degrees, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 360.f) a -= 360.f; // fmod of a tiny negative can round up to 360
    return a;
}

// In the matrix of Y * X * Z, m[2][1] is -sin x, while the pairs read for y and z share a factor
// cos x that cancels in atan2. Within about 0.8 degrees of straight up or down that factor is too
// small to use, so z is fixed at 0 and y takes the whole remaining turn.
Vec3 ToEuler(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {NormalizeAngle(x * kRadToDeg), NormalizeAngle(y * kRadToDeg),
            NormalizeAngle(z * kRadToDeg)};
}

float Angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(from, to) / denom, -1.f, 1.f);
    return std::acos(c) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = Angle(from, to);
    // Turning from +Z to +X about +Y gives +90, the reverse -90. A zero product, as for opposite
    // vectors, counts as positive.
    const float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.f ? -unsignedAngle : unsignedAngle;
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle: 0.7071 gives 45, doubled to 90. Differences below about 0.16 degrees come out as
// exactly 0, which makes RotateTowards return its target.
float Angle(Quat a, Quat b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float curLen = glm::length(current);
    const float tgtLen = glm::length(target);
    if (curLen <= kNormalizeEpsilon || tgtLen <= kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vec3 a = current / curLen;
    const Vec3 b = target / tgtLen;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
    const float newLen = MoveTowards(curLen, tgtLen, maxMagnitudeDelta);
    if (angle <= 1e-6f) return b * newLen;
    const float step = std::min(maxRadiansDelta, angle);
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) <= 1e-6f) {
        // Opposite directions: turn about any perpendicular axis.
        axis = glm::cross(a, std::abs(a.y) < 0.99f ? Up() : Right());
    }
    const Vec3 dir = glm::angleAxis(step, glm::normalize(axis)) * a;
    return dir * newLen;
}

Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a limit beyond the angle stops at the
    // target.
    const float t = std::min(1.f, maxDegreesDelta / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters for a negative step, which would otherwise divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.f) return target;
    return current + d / dist * maxDistanceDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

double RoundHalfToEven(double value) {
    const double floorV = std::floor(value);
    const double diff = value - floorV;
    if (diff < 0.5) return floorV;
    if (diff > 0.5) return floorV + 1.0;
    // Works below zero too: -2.5 has floor -3, which is odd, so the result is -2.
    return std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
}

int RoundToInt(float value) {
    return static_cast<int>(RoundHalfToEven(value));
}

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
    // The rightmost factor acts first, so points are scaled, then rotated, then moved.
    Mat4 m = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

} // namespace platform::math
