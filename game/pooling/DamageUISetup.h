#pragma once
// DamageUISetup: a floating damage number. It pops in, rises, and after
// `dispear` seconds fades out and returns to its pool (or earlier, when its
// `timer` runs out first).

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

    // The shortest decimal text of a value, without trailing zeros ("12.5", "25",
    // "1000000"); 64 characters hold every float.
    static std::string_view FormatDamage(float damage, char (&buffer)[64]);

    void Awake() override;
    void Update() override;
};

} // namespace game
