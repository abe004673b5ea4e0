#pragma once
// How a low-poly figure stands at a moment of its motion, and the motions
// themselves: pure functions of the clip time, so the look of a walk, a swing
// and a cheer can be checked without a scene.
//
// Angles are degrees. A limb turned forward swings its far end towards the
// figure's front (+Z); an arm raised sideways lifts its hand out to its own
// side and up.

namespace platform {

struct FigurePose {
    float legSwing = 0.f; // the left leg forward, the right one back as much
    float armSwing = 0.f; // the left arm forward, the right one back as much
    float toolArm = 0.f;  // the tool (right) arm turned forward on top of armSwing
    float armsUp = 0.f;   // both arms raised sideways
    float lift = 0.f;     // metres the figure is raised above its rest place (bob, hop)
};

struct FigureMotionSettings {
    float stepsPerPlay = 2.f;    // steps in one play of a walking clip
    float bobHeight = 0.08f;     // metres at the top of a step
    float strideAngle = 30.f;    // legs forward and back at the longest stride
    float armSwingAngle = 25.f;  // arms forward and back while walking
    float swingAngle = 80.f;     // the tool arm forward at the hit
    float hitTime = 0.5f;        // normalised clip time of the hit (0..1)
    float cheerArmAngle = 150.f; // both arms raised while cheering
    float hopHeight = 0.15f;     // metres at the top of a hop
    float hopsPerPlay = 2.f;     // hops in one play of a cheering clip
};

// `time` is the clip's normalised time (whole plays count on for a loop).
// Legs are furthest apart at the start of each step, where the body is lowest;
// they pass each other at the top of the bob. The arms swing against the legs.
FigurePose WalkPose(const FigureMotionSettings& settings, float time);
// `t` is the time within one play (0..1): the tool arm rises to swingAngle,
// accelerating as a blow does, at the hit time, then eases back to rest. At or
// past 1 the swing is over.
FigurePose SwingPose(const FigureMotionSettings& settings, float t);
// Arms up and a hop per hopsPerPlay.
FigurePose CheerPose(const FigureMotionSettings& settings, float time);

// The swing's shape: 0 at rest, 1 at the hit (0 < hit < 1; clamped).
float SwingAmount(float t, float hit);

} // namespace platform
