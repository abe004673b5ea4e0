#pragma once
// How much of a picture's rectangle passes a colour test: the pixel checks of
// the window tests.

#include "platform/window/tests/Picture.h"

#include <algorithm>
#include <functional>

namespace app::test {

// The share of the pixels in [x0, x1) x [y0, y1) (origin bottom-left) that pass `test`.
inline float Share(const platform::test::Picture& p, int x0, int y0, int x1, int y1,
                   const std::function<bool(glm::ivec3)>& test) {
    int in = 0, all = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            ++all;
            in += test(p.At(x, y));
        }
    return all ? float(in) / float(all) : 0.f;
}

} // namespace app::test
