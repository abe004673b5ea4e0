#include "platform/render/Figure.h"

namespace platform {
namespace {

// The figure's proportions, metres.
constexpr float kHip = 0.78f;              // height of the hip joints
constexpr float kHipHalfWidth = 0.11f;     // each leg's joint off the middle
constexpr Vec3 kLeg{0.17f, 0.78f, 0.19f};  // one leg, hanging from its joint
constexpr Vec3 kBody{0.46f, 0.58f, 0.28f}; // the body, standing on the hips
constexpr float kShoulder = 1.32f;         // height of the shoulder joints
constexpr float kShoulderHalfWidth = 0.3f; // each arm's joint off the middle
constexpr Vec3 kArm{0.13f, 0.5f, 0.14f};   // one arm, hanging from its joint
constexpr Vec3 kHand{0.12f, 0.12f, 0.12f}; // one hand, below its arm
constexpr float kHeadCentre = 1.53f;       // above the body, with a neck's gap
constexpr Vec3 kHead{0.32f, 0.34f, 0.32f}; // the head, a low-poly ball
// Hair: a flattened ball over the head's top and back.
constexpr Vec3 kHairCentre{0.f, 0.06f, -0.03f}; // off the head's centre, head sizes scale it
constexpr Vec3 kHair{0.35f, 0.26f, 0.36f};
// A hat: a flat brim and a crown, sitting on the head's top.
constexpr Vec3 kBrim{0.5f, 0.035f, 0.5f};
constexpr Vec3 kCrown{0.3f, 0.16f, 0.3f};
constexpr float kHatSeat = 0.13f; // the brim's height over the head's centre

// A limb's turn at its joint: raised sideways (about the figure's forward
// axis, outwards for the side it is on) after being turned forward about the
// left-right axis. Turning about +X by a positive angle takes -Y towards -Z,
// so forward is the negative angle.
Quat LimbTurn(float forwardDegrees, float sidewaysDegrees, float side) {
    return math::AngleAxis(side * sidewaysDegrees, Vec3(0.f, 0.f, 1.f)) *
           math::AngleAxis(-forwardDegrees, Vec3(1.f, 0.f, 0.f));
}

// A box hanging `along` metres below a joint, turned with the limb.
Mat4 Hanging(Vec3 joint, Quat turn, float along, Vec3 size) {
    return math::TRS(joint, turn, Vec3(1.f)) *
           math::TRS(Vec3(0.f, -along, 0.f), math::Identity(), size);
}

struct Arms {
    Quat left, right;
};

Arms ArmTurns(const FigurePose& pose) {
    // The left arm is on -X: raising it sideways turns it about +Z the negative way.
    return {LimbTurn(pose.armSwing, pose.armsUp, -1.f),
            LimbTurn(-pose.armSwing + pose.toolArm, pose.armsUp, 1.f)};
}

} // namespace

void AppendFigure(const FigureLook& look, const FigurePose& pose, const Mat4& transform,
                  std::vector<RenderPart>& out) {
    const Arms arms = ArmTurns(pose);
    const Vec3 leftShoulder{-kShoulderHalfWidth, kShoulder, 0.f};
    const Vec3 rightShoulder{kShoulderHalfWidth, kShoulder, 0.f};
    const float handAlong = kArm.y + 0.5f * kHand.y;
    const Quat leftLeg = LimbTurn(pose.legSwing, 0.f, -1.f);
    const Quat rightLeg = LimbTurn(-pose.legSwing, 0.f, 1.f);
    const auto add = [&](PrimitiveShape shape, const Mat4& m, Vec4 color) {
        out.push_back({shape, transform * m, color});
    };
    add(PrimitiveShape::Sphere,
        math::TRS(Vec3(0.f, kHeadCentre, 0.f), math::Identity(), kHead * look.headScale),
        look.skin);
    add(PrimitiveShape::Box,
        math::TRS(Vec3(0.f, kHip + 0.5f * kBody.y, 0.f), math::Identity(), kBody), look.shirt);
    add(PrimitiveShape::Box, Hanging(leftShoulder, arms.left, 0.5f * kArm.y, kArm), look.shirt);
    add(PrimitiveShape::Box, Hanging(rightShoulder, arms.right, 0.5f * kArm.y, kArm), look.shirt);
    add(PrimitiveShape::Box, Hanging(leftShoulder, arms.left, handAlong, kHand), look.skin);
    add(PrimitiveShape::Box, Hanging(rightShoulder, arms.right, handAlong, kHand), look.skin);
    add(PrimitiveShape::Box, Hanging({-kHipHalfWidth, kHip, 0.f}, leftLeg, 0.5f * kLeg.y, kLeg),
        look.trousers);
    add(PrimitiveShape::Box, Hanging({kHipHalfWidth, kHip, 0.f}, rightLeg, 0.5f * kLeg.y, kLeg),
        look.trousers);
    const float head = look.headScale;
    const Vec3 headCentre(0.f, kHeadCentre, 0.f);
    if (look.hair.a > 0.f)
        add(PrimitiveShape::Sphere,
            math::TRS(headCentre + kHairCentre * head, math::Identity(), kHair * head), look.hair);
    if (look.hat.a > 0.f) {
        const Vec3 brim = headCentre + Vec3(0.f, kHatSeat * head, 0.f);
        add(PrimitiveShape::Cylinder, math::TRS(brim, math::Identity(), kBrim * head), look.hat);
        add(PrimitiveShape::Cylinder,
            math::TRS(brim + Vec3(0.f, 0.5f * kCrown.y * head, 0.f), math::Identity(),
                      kCrown * head),
            look.hat);
    }
}

FigureHand FigureToolHand(const FigurePose& pose) {
    const Quat turn = ArmTurns(pose).right;
    const Vec3 shoulder{kShoulderHalfWidth, kShoulder, 0.f};
    return {shoulder + turn * Vec3(0.f, -(kArm.y + 0.5f * kHand.y), 0.f), turn};
}

} // namespace platform
