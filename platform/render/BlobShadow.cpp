#include "platform/render/BlobShadow.h"

#include <algorithm>

namespace platform {

// The disc sits this high over the object's ground, metres: enough with the
// renderer's depth offset to stay clear of the ground, too little to see.
constexpr float kLift = 0.01f;

void BlobShadow::AppendParts(std::vector<RenderPart>& out) const {
    const float alpha = std::clamp(strength, 0.f, 1.f);
    if (alpha <= 0.f || radius <= 0.f) return;
    const float diameter = 2.f * radius;
    RenderPart p;
    p.shadow = true;
    p.transform =
        math::TRS(offset + Vec3(0.f, kLift, 0.f), math::Identity(), Vec3(diameter, 1.f, diameter));
    p.color = {color.r, color.g, color.b, alpha};
    out.push_back(p);
}

} // namespace platform
