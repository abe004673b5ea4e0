#pragma once
// FPSScript: a frame-rate read-out on a button. Every frame its label shows
//     <rate now>
//     <lowest>/<highest>
// the rate being 1 / the frame time and the lowest and highest those of the
// current window of about a second; each a whole number (halves away from
// zero). When more than a second has gathered the window starts again (lowest
// 1000, highest 0). A click hides the label (all its colour components 0) or
// shows it again in the colour it had at start.
//
// The rate is measured in real time (unscaled), so a paused game still shows
// it; a frame of no length changes nothing.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class FPSScript : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> txt;
    float min = 1000.f;
    float max = 0.f;
    bool active = true; // the read-out shows

    // --- Run-time state.
    float timer = 0.f;
    platform::Color textColor; // the label's colour at start

    // Hides or shows the read-out.
    void Clicked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Handle<platform::Button> button_;
    platform::SubscriptionId listener_;
};

} // namespace game
