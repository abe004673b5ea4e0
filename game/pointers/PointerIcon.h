#pragma once
// PointerIcon: one edge-of-screen icon on the screen-space interface. The
// PointerManager makes it (AddToList), points it at a target, and every frame
// shows it at the screen edge while the target is out of view, hides it while
// the target is in view, and removes it once it is released.
//
// Containers and cars hold the handle AddToList gave them and let go of the
// icon with Release() (the same as SetTarget with no target and no picture);
// the manager destroys it in a later frame. The icon has no frame callback of
// its own.

#include "game/pointers/PointerType.h"

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <string_view>

namespace platform {
class TweenService;
}

namespace game {

class PointerIcon : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Image> _image; // the icon's picture
    // Whether the icon is showing: true until the icon wakes, then false.
    bool _isShown = true;
    platform::Handle<platform::SceneObject> target; // what it points at; empty releases it
    // The arrow on the icon's rim (a child drawn pointing along its own +x), and
    // its centre's distance from the icon's centre in pixels. No arrow: none turns.
    platform::Handle<platform::SceneObject> _arrow;
    float arrowRim = 0.f;

    // --- Operations.
    // Picture <- `icon`; target <- `target`. An empty target releases the icon.
    void SetTarget(platform::Handle<platform::SceneObject> newTarget, std::string_view icon);
    void Release() { SetTarget({}, {}); }
    // Shows the image and fades it in over half a second; nothing when shown.
    void Show();
    // Hides the image (and fades its alpha out); nothing when hidden.
    void Hide();
    // World position; pixels on a screen-space canvas.
    void SetIconPosition(platform::Vec3 position) { transform().SetPosition(position); }
    // Puts the arrow on the rim on the side of `degrees` (0 = right, 90 = up on
    // the screen) and turns it that way.
    void TurnArrow(float degrees);
    // The arrow's turn in degrees (0 when the icon has no arrow), for the driver.
    float arrowAngle() const { return arrowAngle_; }

    // The type AddToList made it for (run-time state, read by the driver).
    PointerType pointerType() const { return pointerType_; }
    void SetPointerType(PointerType type) { pointerType_ = type; }

    // The icon starts hidden, its image switched off.
    void Awake() override;

private:
    // Fades the image's alpha to `alpha` over half a second, replacing a fade
    // still running from an earlier Show or Hide.
    void FadeTo(platform::Image& image, float alpha);

    platform::TweenService* tweens_ = nullptr;
    PointerType pointerType_ = PointerType::CarPointer_Wood;
    float arrowAngle_ = 0.f;
};

} // namespace game
