#pragma once
// FPSDebugger: a frame-rate read-out that refreshes ten times a second. Every
// 0.1 s its label shows 1 / the frame time, rounded to a whole number (halves
// to even).
//
// Both the wait and the rate are measured in real time (unscaled), so a game
// paused by a time scale of 0 still shows how fast it draws; a frame of no
// length (the engine's very first) leaves the label as it was.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Text;
}

namespace game {

class FPSDebugger : public platform::Component {
public:
    static constexpr float kRefreshSeconds = 0.1f;

    // --- Designer field.
    platform::Handle<platform::Text> text;

    void Update() override;

    // The read-out for a frame of `frameSeconds` (positive).
    static long Rate(float frameSeconds);

private:
    float waited_ = 0.f;
};

} // namespace game
