/*
 * Computes figure poses from the clip time and settings alone, keeping no state, so equal inputs
 * give equal poses.
 */
#include "platform/render/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

float SwingAmount(float t, float hit) {
    // Keeps both divisions below away from zero.
    hit = std::clamp(hit, 0.01f, 0.99f);
    if (t <= 0.f || t >= 1.f) return 0.f;
    if (t <= hit) return (t / hit) * (t / hit);
    const float back = (t - hit) / (1.f - hit);
    // A smoothstep down from the hit: with hit 0.5, t 0.75 gives back 0.5 and returns 0.5.
    return 1.f - back * back * (3.f - 2.f * back);
}

FigurePose WalkPose(const FigureMotionSettings& s, float time) {
    // Half a turn per step: at 2 steps, time 0.5 gives phase pi, so the cosine flips and the other
    // leg leads.
    const float phase = kPi * s.stepsPerPlay * time;
    FigurePose p;
    p.legSwing = s.strideAngle * std::cos(phase);
    p.armSwing = -s.armSwingAngle * std::cos(phase);
    p.lift = s.bobHeight * std::abs(std::sin(phase));
    return p;
}

FigurePose SwingPose(const FigureMotionSettings& s, float t) {
    FigurePose p;
    p.toolArm = s.swingAngle * SwingAmount(t, s.hitTime);
    return p;
}

FigurePose CheerPose(const FigureMotionSettings& s, float time) {
    FigurePose p;
    p.armsUp = s.cheerArmAngle;
    p.lift = s.hopHeight * std::abs(std::sin(kPi * s.hopsPerPlay * time));
    return p;
}

} // namespace platform
