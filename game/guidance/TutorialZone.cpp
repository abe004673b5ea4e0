/*
 * Drives a tutorial zone's marker, outlines and arrow. ActivateZone starts the PointAtNearest
 * routine, which remembers its choice in currentTarget and passes the point to the shared
 * TutorialArrow; DisableZone ends that routine. Without a tween service the marker jumps straight
 * to its end value.
 */
#include "game/guidance/TutorialZone.h"

#include "game/guidance/PlayerPosition.h"
#include "game/guidance/TutorialArrow.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kFillSeconds = 1.f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kSearchSeconds = 0.2f;
constexpr float kAboveResource = 2.f; // metres the arrow points above the resource
} // namespace

bool TutorialZone::ZoneCleared(const Resources& resources) {
    for (const auto& resource : resources)
        if (resource) return false;
    return true;
}

void TutorialZone::ActivateZone() {
    platform::TweenService* tweens = engine().GetService<platform::TweenService>();
    if (platform::Image* marker = imageSlider.get()) {
        if (tweens)
            tweens->Fill(*marker, 1.f, kFillSeconds);
        else
            marker->SetFillAmount(1.f);
    }
    // Tested after the marker fill, so a cleared zone still fills its marker but starts no
    // routine.
    if (ZoneCompleted()) return;
    for (const auto& resource : resourceDamageables)
        if (ResourceDamageable* r = resource.get()) r->ActivateOutline();
    // The routine's first pass runs within this call, so the arrow already points when
    // ActivateZone returns.
    StartRoutine(PointAtNearest());
}

void TutorialZone::DisableZone() {
    // Stopped before the arrow is hidden, so no later pass can set a target again.
    StopAllRoutines();
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->DisableArrow();
    if (platform::Image* marker = imageSlider.get()) {
        if (platform::TweenService* tweens = engine().GetService<platform::TweenService>())
            tweens->Fade(*marker, 0.f, kFadeSeconds);
        else
            marker->SetAlpha(0.f);
    }
}

platform::Routine TutorialZone::PointAtNearest() {
    for (;;) {
        const platform::SceneObject* pointed = currentTarget.get();
        // A target that still exists and is active is kept, even when the player has since come
        // nearer to another resource.
        if (!pointed || !pointed->activeInHierarchy()) {
            ResourceDamageable* nearest =
                NearestTo(PlayerPosition(engine()), resourceDamageables,
                          [](const platform::Handle<ResourceDamageable>& r) { return r.get(); });
            if (!nearest) co_return;
            currentTarget = nearest->object().handle();
            if (TutorialArrow* arrow = TutorialArrow::Instance(engine()))
                arrow->SetTarget(nearest->transform().position() +
                                 platform::Vec3(0.f, kAboveResource, 0.f));
        }
        co_await platform::WaitSeconds{kSearchSeconds};
    }
}

} // namespace game
