/*
 * Builds figures and blob shadows straight from plain settings, with no engine or scene, and
 * checks where their parts land. A FigurePose and a FigureLook go through AppendFigure into a list
 * of RenderPart, and the helpers below map points of a unit mesh through a part's transform, so
 * the checks speak of feet, hands and head tops in figure space. Other tests feed fixed times to
 * the walk, swing and cheer functions and compare the poses they return. The last two measure the
 * shadow disc mesh, then the single part that BlobShadow makes from its radius, strength and
 * offset.
 */
#include "platform/render/BlobShadow.h"
#include "platform/render/Figure.h"
#include "platform/render/FigurePose.h"
#include "platform/render/ShadowMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// Uses the enum value as the index, so it relies on AppendFigure emitting the parts in FigurePart
// order. A list that is too short makes at() throw, which fails the test instead of reading past
// the end.
const RenderPart& Part(const std::vector<RenderPart>& parts, FigurePart which) {
    return parts.at(static_cast<std::size_t>(which));
}

// Where a part's unit box corner (or any unit-mesh point) lands.
Vec3 Point(const RenderPart& p, Vec3 unit) {
    // The w of 1 makes the transform's translation count; with 0 the point would be treated as a
    // direction and lose the part's position.
    return Vec3(p.transform * Vec4(unit, 1.f));
}

// The lowest point of a box part (its eight corners).
float Lowest(const RenderPart& p) {
    // Starts far above any corner, so the first corner tested replaces it.
    float y = 1e9f;
    // Each bit of i picks the sign on one axis: i = 5 is binary 101, which gives the corner (0.5,
    // -0.5, 0.5). All eight are needed because a turned box may have any corner lowest.
    for (int i = 0; i < 8; ++i)
        y = std::min(
            y, Point(p, {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}).y);
    return y;
}

// The identity matrix places the figure at the origin, so heights and sides read from the parts
// are in the figure's own frame.
std::vector<RenderPart> Build(const FigurePose& pose, const FigureLook& look = {}) {
    std::vector<RenderPart> parts;
    AppendFigure(look, pose, Mat4(1.f), parts);
    return parts;
}

} // namespace

TEST(Figure, StandsOnTheGroundWithItsPartsColouredByKind) {
    const Vec4 skin{1.f, 0.8f, 0.6f, 1.f}, shirt{0.f, 0.f, 1.f, 1.f},
        trousers{0.2f, 0.2f, 0.2f, 1.f};
    const auto parts = Build({}, {skin, shirt, trousers, 1.f});
    // Stops the test here on a wrong count, since the lookups that follow index into this list.
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kFigurePartCount));
    struct Case {
        FigurePart part;
        Vec4 color;
    };
    const Case cases[] = {{FigurePart::Head, skin},        {FigurePart::Body, shirt},
                          {FigurePart::LeftArm, shirt},    {FigurePart::RightArm, shirt},
                          {FigurePart::LeftHand, skin},    {FigurePart::RightHand, skin},
                          {FigurePart::LeftLeg, trousers}, {FigurePart::RightLeg, trousers}};
    for (const Case& c : cases)
        EXPECT_EQ(Part(parts, c.part).color, c.color) << static_cast<int>(c.part);

    EXPECT_NEAR(Lowest(Part(parts, FigurePart::LeftLeg)), 0.f, 1e-4f) << "feet on the ground";
    EXPECT_NEAR(Lowest(Part(parts, FigurePart::RightLeg)), 0.f, 1e-4f);
    // The unit point (0, 0.5, 0) is the middle of the head's top face.
    const float top = Point(Part(parts, FigurePart::Head), {0.f, 0.5f, 0.f}).y;
    EXPECT_NEAR(top, 1.7f, 0.01f) << "about 1.7 m tall";
    // The unit origin maps to the part's centre, so this tests the centre of the hand.
    EXPECT_LT(Point(Part(parts, FigurePart::LeftHand), Vec3(0.f)).x, 0.f) << "left is -X";
    EXPECT_GT(Point(Part(parts, FigurePart::RightHand), Vec3(0.f)).x, 0.f);

    // A bigger head grows up from the neck's place, not into the body.
    const auto big = Build({}, {skin, shirt, trousers, 1.5f});
    // Only the head scale differs from the first figure, so a higher top can come from nothing
    // else.
    EXPECT_GT(Point(Part(big, FigurePart::Head), {0.f, 0.5f, 0.f}).y, top);
}

TEST(Figure, LimbsTurnAtTheirJointsAndTheToolHandFollowsTheArm) {
    // Forward is +Z: a leg swung forward puts its foot ahead, the other behind.
    FigurePose walk;
    walk.legSwing = 30.f;
    walk.armSwing = -20.f;
    auto parts = Build(walk);
    const Vec3 leftFoot = Point(Part(parts, FigurePart::LeftLeg), {0.f, -0.5f, 0.f});
    const Vec3 rightFoot = Point(Part(parts, FigurePart::RightLeg), {0.f, -0.5f, 0.f});
    // The leg turns about the hip and its sole lies 0.78 below that joint, so 30 degrees moves it
    // 0.78 * sin(30) = 0.39 ahead. A leg turned about its own middle would give half of that.
    EXPECT_NEAR(leftFoot.z, 0.78f * std::sin(30.f * std::numbers::pi_v<float> / 180.f), 1e-3f);
    EXPECT_NEAR(rightFoot.z, -leftFoot.z, 1e-4f);
    // A negative armSwing takes the left arm back while a positive legSwing takes the left leg
    // forward, so arms and legs move in opposition.
    EXPECT_LT(Point(Part(parts, FigurePart::LeftHand), Vec3(0.f)).z, 0.f) << "left arm back";
    EXPECT_GT(Point(Part(parts, FigurePart::RightHand), Vec3(0.f)).z, 0.f) << "right arm forward";

    // The tool arm raised level: the hand ahead at shoulder height, and the
    // tool hand's frame is that hand.
    FigurePose swing;
    swing.toolArm = 90.f;
    parts = Build(swing);
    const Vec3 hand = Point(Part(parts, FigurePart::RightHand), Vec3(0.f));
    // Level with the shoulder joint: at 90 degrees the arm's length adds nothing to the height, so
    // 1.32 is the height of the joint itself.
    EXPECT_NEAR(hand.y, 1.32f, 1e-3f);
    EXPECT_GT(hand.z, 0.5f);
    const FigureHand slot = FigureToolHand(swing);
    // FigureToolHand works from the pose alone, without the part list, so this keeps the two
    // calculations in step. If they drift apart, a tool floats beside the drawn hand.
    EXPECT_LT(glm::length(slot.position - hand), 1e-4f);
    EXPECT_LT(glm::length(slot.rotation * Vec3(0.f, -1.f, 0.f) - Vec3(0.f, 0.f, 1.f)), 1e-4f)
        << "the hand's down axis points along the raised arm";
    // The same direction in the rest pose: with the arm hanging, the hand's down axis stays down.
    EXPECT_LT(
        glm::length(FigureToolHand({}).rotation * Vec3(0.f, -1.f, 0.f) - Vec3(0.f, -1.f, 0.f)),
        1e-5f);

    // Arms up: both hands above the head, each out to its own side.
    FigurePose cheer;
    cheer.armsUp = 150.f;
    parts = Build(cheer);
    const float headTop = Point(Part(parts, FigurePart::Head), {0.f, 0.5f, 0.f}).y;
    const Vec3 left = Point(Part(parts, FigurePart::LeftHand), Vec3(0.f));
    const Vec3 right = Point(Part(parts, FigurePart::RightHand), Vec3(0.f));
    EXPECT_GT(left.y, headTop);
    EXPECT_GT(right.y, headTop);
    EXPECT_LT(left.x, -0.3f);
    EXPECT_GT(right.x, 0.3f);
}

TEST(FigurePose, WalkSwingAndCheerAtGivenTimes) {
    // Every value the expected numbers depend on is set here, so a change to a default does not
    // break the table.
    FigureMotionSettings s;
    s.stepsPerPlay = 2.f;
    s.bobHeight = 0.1f;
    s.strideAngle = 30.f;
    s.armSwingAngle = 20.f;
    s.swingAngle = 80.f;
    s.hitTime = 0.4f;
    s.cheerArmAngle = 140.f;
    s.hopHeight = 0.2f;
    s.hopsPerPlay = 1.f;
    struct Case {
        const char* motion;
        float time;
        // Listed in the order legSwing, armSwing, toolArm, armsUp, lift.
        FigurePose expected;
    };
    // Walk: at the start of each step the legs are furthest apart and the body
    // lowest; half a step on they pass each other at the top of the bob.
    const Case cases[] = {
        {"walk", 0.f, {30.f, -20.f, 0.f, 0.f, 0.f}},
        {"walk", 0.25f, {0.f, 0.f, 0.f, 0.f, 0.1f}},
        {"walk", 0.5f, {-30.f, 20.f, 0.f, 0.f, 0.f}},
        {"walk", 1.125f, {21.213f, -14.142f, 0.f, 0.f, 0.0707f}}, // plays count on
        {"swing", 0.f, {}},
        {"swing", 0.2f, {0.f, 0.f, 20.f, 0.f, 0.f}},
        {"swing", 0.4f, {0.f, 0.f, 80.f, 0.f, 0.f}}, // the peak at the hit
        {"swing", 0.7f, {0.f, 0.f, 40.f, 0.f, 0.f}},
        {"swing", 1.f, {}}, // over
        {"cheer", 0.f, {0.f, 0.f, 0.f, 140.f, 0.f}},
        {"cheer", 0.5f, {0.f, 0.f, 0.f, 140.f, 0.2f}}, // the top of the hop
        {"cheer", 0.75f, {0.f, 0.f, 0.f, 140.f, 0.1414f}},
    };
    // Traced through the table: two steps per play make one full leg cycle, so at 1.125 the legs
    // are an eighth into it, 30 * cos(45) = 21.213, and the bob is 0.1 * sin(45) = 0.0707. The
    // swing rises slowly and falls evenly: halfway to the hit it is at a quarter, 80 * 0.25 = 20,
    // and halfway back at 0.7 it is at half, 40.
    for (const Case& c : cases) {
        const std::string m = c.motion;
        // Any name other than walk or swing ends up in CheerPose, so a new motion needs its own
        // branch here.
        const FigurePose p = m == "walk"    ? WalkPose(s, c.time)
                             : m == "swing" ? SwingPose(s, c.time)
                                            : CheerPose(s, c.time);
        const FigurePose& e = c.expected;
        EXPECT_NEAR(p.legSwing, e.legSwing, 1e-2f) << m << " " << c.time;
        EXPECT_NEAR(p.armSwing, e.armSwing, 1e-2f) << m << " " << c.time;
        EXPECT_NEAR(p.toolArm, e.toolArm, 1e-2f) << m << " " << c.time;
        EXPECT_NEAR(p.armsUp, e.armsUp, 1e-2f) << m << " " << c.time;
        // Lift is a small height and the others are degrees, so it needs the tighter tolerance:
        // 1e-2 would be a tenth of the whole bob.
        EXPECT_NEAR(p.lift, e.lift, 1e-3f) << m << " " << c.time;
    }
}

TEST(ShadowMesh, TheDiscIsFlatRoundFacesUpAndFillsItsCircle) {
    // Two segments cannot enclose an area, so that case checks that the count is raised to 3.
    for (int segments : {3, 16, 2}) {
        const Mesh disc = BuildShadowDisc(segments);
        const int expected = std::max(segments, 3);
        ASSERT_EQ(disc.triangleCount(), static_cast<std::size_t>(expected)) << segments;
        float area = 0.f;
        for (std::size_t t = 0; t < disc.triangleCount(); ++t) {
            // Triangles share no vertices, so triangle t owns the three starting at 3 * t.
            const MeshVertex* v = &disc.vertices[3 * t];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(v[k].position.y, 0.f);
                EXPECT_EQ(v[k].normal, Vec3(0.f, 1.f, 0.f)) << "faces up";
                EXPECT_LE(glm::length(v[k].position), 0.5f + 1e-6f);
            }
            area += 0.5f * glm::length(glm::cross(v[1].position - v[0].position,
                                                  v[2].position - v[0].position));
        }
        // The area of a regular polygon with n sides is n / 2 * r^2 * sin(2 pi / n), here with r^2
        // = 0.25: about 0.325 for 3 sides and 0.765 for 16. Gaps would make the sum smaller and
        // overlaps larger.
        const float polygon =
            0.5f * expected * 0.25f * std::sin(2.f * std::numbers::pi_v<float> / expected);
        EXPECT_NEAR(area, polygon, 1e-4f) << "no gaps or overlaps, " << segments;
    }
    EXPECT_NEAR(BuildShadowDisc(16).boundsMax.x, 0.5f, 1e-6f);
}

TEST(BlobShadow, OneDiscPartSizedByItsRadiusDarkenedByItsStrength) {
    BlobShadow s;
    s.radius = 0.8f;
    s.strength = 0.3f;
    s.offset = {0.f, 0.f, 0.5f};
    std::vector<RenderPart> parts;
    s.AppendParts(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].shadow);
    EXPECT_FLOAT_EQ(parts[0].color.a, 0.3f);
    // Columns 0 and 2 of the transform are the images of the X and Z axes, so their lengths are
    // the scale. The disc is 1 across, which makes the scale the diameter, 2 * 0.8 = 1.6.
    EXPECT_NEAR(glm::length(Vec3(parts[0].transform[0])), 1.6f, 1e-5f) << "diameter along X";
    EXPECT_NEAR(glm::length(Vec3(parts[0].transform[2])), 1.6f, 1e-5f) << "and along Z";
    EXPECT_NEAR(parts[0].transform[3].z, 0.5f, 1e-6f);
    EXPECT_GT(parts[0].transform[3].y, 0.f) << "a hair above the ground";
    EXPECT_LT(parts[0].transform[3].y, 0.05f);

    // Either value at zero is enough to suppress the part, so each is tried with the other one
    // above zero.
    for (const auto& [radius, strength] : {std::pair{0.f, 0.5f}, std::pair{1.f, 0.f}}) {
        s.radius = radius;
        s.strength = strength;
        // AppendParts adds to the list, so the part from the earlier call must go before emptiness
        // means anything.
        parts.clear();
        s.AppendParts(parts);
        EXPECT_TRUE(parts.empty())
            << "nothing to draw at radius " << radius << ", strength " << strength;
    }
}
