#pragma once
// Vector and rotation helpers on glm, in the engine's coordinates: +X right,
// +Y up, +Z forward (left-handed), angles in degrees unless a name says radians.
// Rotations are unit quaternions; Euler angles apply Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kNormalizeEpsilon = 1e-5f;

inline Vec3 Forward() {
    return {0.f, 0.f, 1.f};
}
inline Vec3 Up() {
    return {0.f, 1.f, 0.f};
}
inline Vec3 Right() {
    return {1.f, 0.f, 0.f};
}
inline Quat Identity() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

// Unit vector in the direction of v; zero when |v| is not above 1e-5.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);

// Rotation whose forward (+Z) points along `forward` and whose up is as close
// to `up` as possible. Identity for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = Up());

// Rotation by Euler angles in degrees (Z, then X, then Y).
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each normalised to [0, 360).
Vec3 ToEuler(Quat q);
// An angle in degrees normalised to [0, 360).
float NormalizeAngle(float degrees);

Quat AngleAxis(float degrees, Vec3 axis);

// Unsigned angle in degrees between two vectors (0 when either is zero).
float Angle(Vec3 from, Vec3 to);
// Angle in degrees from `from` to `to`, signed by the turn about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);

// Turns `current` towards `target` by at most maxRadiansDelta and changes its
// length by at most maxMagnitudeDelta.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);
// Turns rotation `from` towards `to` by at most maxDegreesDelta.
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
float MoveTowards(float current, float target, float maxDelta);

inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float value);
double RoundHalfToEven(double value);

// Translation * rotation * scale.
Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

} // namespace math
} // namespace platform
