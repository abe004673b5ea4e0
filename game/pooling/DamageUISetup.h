#pragma once
// DamageUISetup: a floating damage number. It pops in, rises, and after
// `dispear` seconds fades out and returns to its pool (or earlier, when its
// `timer` runs out first). A number told what it belongs to (the struck
// resource) starts its fade the frame that object is gone or switched off, so
// no number floats on over a resource that has fallen.

#include "game/pooling/TemporaryMonoPooled.h"

#include "platform/core/Color.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace platform {
class TweenService;
}

namespace game {

class DamageUISetup : public TemporaryMonoPooled {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> text; // the number's label

    // --- Run-time state.
    float dispear = 1.f;           // seconds left before the fade starts
    platform::Color textColor;     // the colour being faded
    platform::Color standartColor; // the label's colour at wake-up

    // Shows `damage` as text, restores the colour and pops the scale in.
    void TakeDamage(float damage);
    // The object whose loss ends the number early; an empty handle: none.
    void BelongTo(platform::Handle<platform::SceneObject> owner) {
        owned_ = static_cast<bool>(owner);
        owner_ = std::move(owner);
    }

    // The shortest decimal text of a value, without trailing zeros ("12.5", "25",
    // "1000000"); 64 characters hold every float.
    static std::string_view FormatDamage(float damage, char (&buffer)[64]);

    void Awake() override;
    void Update() override;

private:
    platform::Handle<platform::SceneObject> owner_;
    bool owned_ = false; // whether BelongTo gave a live owner for this showing
};

} // namespace game
