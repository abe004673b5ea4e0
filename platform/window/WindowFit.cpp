#include "platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowSize FitToDisplay(WindowSize wanted, DisplayArea usable, float heightShare) {
    if (wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    // (A share given as a float, 0.9f, is a hair under 0.9: not a pixel less for it.)
    const long long maxHeight =
        static_cast<long long>(std::floor(double(usable.height) * double(heightShare) + 1e-3));
    const long long w = wanted.width, h = wanted.height;
    if (h <= maxHeight && w <= usable.width) return wanted;
    // The tighter limit sets its side exactly; the other follows the aspect, rounded
    // down (whole-number arithmetic, so no side passes its limit by a rounding).
    long long width = 0, height = 0;
    if (maxHeight * w <= static_cast<long long>(usable.width) * h) {
        height = maxHeight;
        width = w * maxHeight / h;
    } else {
        width = usable.width;
        height = h * usable.width / w;
    }
    return {static_cast<int>(std::max(1LL, width)), static_cast<int>(std::max(1LL, height))};
}

} // namespace platform
