#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0 to 1.

#include "platform/core/Math.h"

namespace platform {

struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f; // 0 transparent, 1 opaque

    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    bool operator==(const Color&) const = default;
};

} // namespace platform
