#pragma once
// UiPointer: presses interface buttons with the pointer. A press that lands
// on a button belongs to the interface (the on-screen joystick does not
// start); releasing over the same button clicks it. The topmost button wins:
// the highest canvas sorting order, then the last in scene order. Buttons on
// screen canvases are hit; world canvases are not.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

#include <optional>
#include <vector>

namespace platform {

class Scene;

class UiPointer {
public:
    // The topmost live button under `position` (pixels, origin bottom-left), or null.
    Button* HitTest(const Scene& scene, Vec2 position);
    // The pointer went down; true when it landed on a button.
    bool Press(const Scene& scene, Vec2 position);
    // The pointer went up: clicks the held button when the pointer is still over
    // it (the result says whether its listeners ran); nothing otherwise.
    std::optional<ClickResult> Release(const Scene& scene, Vec2 position);

    // The button the pointer holds down, if any (it looks pressed).
    const Button* held() const { return held_.get(); }

private:
    Handle<Button> held_;
    std::vector<Button*> buttons_;
};

} // namespace platform
