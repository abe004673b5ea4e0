#pragma once
// The low-poly figure of a person: head, body, two arms with hands and two
// legs, built from primitive parts. It stands on its origin (y = 0 is the
// ground), faces +Z, is about 1.7 m tall and 0.7 m across the shoulders, and
// takes its colours per part. The tool hand is the right one; its frame is
// where a held tool goes.

#include "platform/render/FigurePose.h"
#include "platform/render/RenderPart.h"

#include <vector>

namespace platform {

struct FigureLook {
    Vec4 skin{1.f};        // head and hands
    Vec4 shirt{1.f};       // body and arms
    Vec4 trousers{1.f};    // legs
    float headScale = 1.f; // multiplies the head's size (a larger head reads better from above)
    Vec4 hair{0.f};        // a cap of hair on the head; alpha 0: none
    Vec4 hat{0.f};         // a brimmed hat over it; alpha 0: none
};

// The parts in the order AppendFigure appends them: the eight of every
// figure, then the hair and the hat's brim and crown of a look that has them.
enum class FigurePart { Head, Body, LeftArm, RightArm, LeftHand, RightHand, LeftLeg, RightLeg };
inline constexpr int kFigurePartCount = 8;

// Appends the figure's parts in `pose`, placed by `transform`.
void AppendFigure(const FigureLook& look, const FigurePose& pose, const Mat4& transform,
                  std::vector<RenderPart>& out);

// The tool hand in figure space: the palm's centre, and the arm's turn (at
// rest the arm hangs along -Y, unturned).
struct FigureHand {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};
FigureHand FigureToolHand(const FigurePose& pose);

} // namespace platform
