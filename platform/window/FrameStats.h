#pragma once
// FrameStats: recent frame times for the debug overlay and benchmarks, kept
// in a fixed ring (no allocation).

#include <array>
#include <cstddef>

namespace platform {

class FrameStats {
public:
    static constexpr std::size_t kWindow = 120; // frames averaged

    // Records one frame: its full interval and the part spent drawing, seconds,
    // and the scene's draw calls in it.
    void Add(double frameSeconds, double drawSeconds, int drawCalls = 0);

    std::size_t count() const { return count_; }
    double meanFrameMs() const { return Mean(frame_); }
    double meanDrawMs() const { return Mean(draw_); }
    double maxFrameMs() const;
    double lastDrawMs() const { return lastDraw_ * 1000.0; }
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    double Mean(const std::array<double, kWindow>& values) const;
    std::array<double, kWindow> frame_{};
    std::array<double, kWindow> draw_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0; // up to kWindow
    double lastDraw_ = 0.0;
    int lastDrawCalls_ = 0;
};

} // namespace platform
