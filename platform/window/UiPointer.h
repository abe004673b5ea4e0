#pragma once
// UiPointer: presses interface buttons with the pointer. A press that lands
// on a button belongs to the interface (the on-screen joystick does not
// start); releasing over the same button clicks it.
//
// The topmost button under the pointer wins:
//   1. a button on a screen canvas before any on a world canvas (screen
//      canvases are drawn over the scene);
//   2. among screen canvases, the highest sorting order, then the last in
//      scene order (it is drawn on top);
//   3. among world canvases, the one nearest the camera along the pointer's
//      ray; rectangles at the same distance (a button on its panel) go by
//      sorting order, then scene order, as for screen canvases.
// World canvases are hit only when the view they were drawn with is given.
// A button that is off is never hit; one that is not interactable is hit
// (it takes the press) but its click says it is not interactable.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/window/WorldHit.h"

#include <optional>
#include <vector>

namespace platform {

class Scene;

class UiPointer {
public:
    // The topmost live button under `position` (pixels, origin bottom-left), or
    // null. `drawn` is the view world canvases were drawn with (null: they are
    // not hit).
    Button* HitTest(const Scene& scene, Vec2 position, const DrawnView* drawn = nullptr);
    // The pointer went down; true when it landed on a button.
    bool Press(const Scene& scene, Vec2 position, const DrawnView* drawn = nullptr);
    // The pointer went up: clicks the held button when the pointer is still over
    // it (the result says whether its listeners ran); nothing otherwise.
    std::optional<ClickResult> Release(const Scene& scene, Vec2 position,
                                       const DrawnView* drawn = nullptr);

    // The button the pointer holds down, if any (it looks pressed).
    const Button* held() const { return held_.get(); }

private:
    Handle<Button> held_;
    std::vector<Button*> buttons_;
};

} // namespace platform
