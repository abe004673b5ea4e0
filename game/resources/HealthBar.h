#pragma once
// HealthBar: the bar over a resource. The main fill jumps to the new health at
// once, a trailing fill follows it after a short delay (showing the chunk just
// lost), and the bar fades in once damaged and out when full again. It starts
// hidden each time it becomes active.

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <vector>

namespace platform {
class TweenService;
}

namespace game {

class HealthBar : public platform::Component {
public:
    // --- Designer fields.
    std::vector<platform::Handle<platform::Image>>
        healthImage;                                   // every image of the bar, faded together
    platform::Handle<platform::Image> mainHealthBar;   // fill = current health fraction
    platform::Handle<platform::Image> secondHealthBar; // trailing fill

    // Sets the main fill now, then lets the trailing fill catch up (after 0.3 s
    // and over 0.3 s; at once over 0.01 s when `fast`) and shows the bar unless
    // the health is full. A new call replaces the pending steps of the last one.
    void UpdateHealth(float currentHealth, float maxHealth, bool fast);
    // Fades every image to full opacity over 0.3 s.
    void ShowDamage();

    void Awake() override;
    void OnEnable() override;

private:
    void CatchUp(bool fast);
    void Fade(bool show);
    void StopPending();

    platform::TweenService* tweens_ = nullptr;
    // The bar's delayed steps (its timed waits), stopped by the next update.
    platform::Tween trailing_;
    platform::Tween visibility_;
};

} // namespace game
