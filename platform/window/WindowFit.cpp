#include "platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowSize FitToDisplay(WindowSize wanted, DisplayArea usable, float heightShare) {
    if (wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    const double maxHeight = std::floor(double(usable.height) * double(heightShare));
    const double scale = std::min(
        {1.0, maxHeight / double(wanted.height), double(usable.width) / double(wanted.width)});
    if (scale >= 1.0) return wanted;
    // Rounded down, so the fitted window never passes the limits.
    return {std::max(1, int(std::floor(double(wanted.width) * scale))),
            std::max(1, int(std::floor(double(wanted.height) * scale)))};
}

} // namespace platform
