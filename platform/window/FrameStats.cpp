/*
 * Keeps recent frame and draw times in two parallel rings written at one shared index, and scans
 * the filled slots on demand for means and the maximum.
 */
#include "platform/window/FrameStats.h"

#include <algorithm>

namespace platform {

void FrameStats::Add(double frameSeconds, double drawSeconds, int drawCalls) {
    lastDrawCalls_ = drawCalls;
    frame_[next_] = frameSeconds;
    draw_[next_] = drawSeconds;
    lastDraw_ = drawSeconds;
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
}

double FrameStats::Mean(const std::array<double, kWindow>& values) const {
    if (count_ == 0) return 0.0;
    double sum = 0.0;
    // Slots fill from 0 upwards, so before the first wrap this skips the unwritten zeros.
    for (std::size_t i = 0; i < count_; ++i)
        sum += values[i];
    return sum / static_cast<double>(count_) * 1000.0;
}

double FrameStats::maxFrameMs() const {
    double m = 0.0;
    for (std::size_t i = 0; i < count_; ++i)
        m = std::max(m, frame_[i]);
    return m * 1000.0;
}

} // namespace platform
