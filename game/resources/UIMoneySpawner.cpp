/*
 * Shows an amount as a label taken from a pool, grows it over the given world point, then shrinks
 * it while it jumps to the holder's place and returns it to the pool. Awake has to build the pool
 * first; without one, as when uiPositions is not set, a spawn request does nothing. The completion
 * of one tween starts the next step, so the label's life is driven by callbacks and not by a
 * per-frame method.
 */
#include "game/resources/UIMoneySpawner.h"

#include "game/pooling/FactoryMonoObject.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <charconv>

namespace game {

namespace {
constexpr float kPopDuration = 0.1f;   // seconds to grow to full size
constexpr float kLeaveDuration = 0.5f; // seconds to shrink and jump away
constexpr float kJumpHeight = 0.5f;
constexpr int kJumps = 1;
} // namespace

void UIMoneySpawner::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
    auto* files = engine().GetService<platform::SceneFiles>();
    PLATFORM_ASSERT(files, "UIMoneySpawner: the engine has no SceneFiles service");
    platform::SceneObject* holder = uiPositions.get();
    if (!holder) {
        engine().log().Error("UIMoneySpawner: uiPositions is not set; no amount labels");
        return;
    }
    pool_ = std::make_unique<Pool<ResourceUI>>(
        std::make_unique<FactoryMonoObject<ResourceUI>>(*files, holder->transform(),
                                                        resourceUIPrefab, false),
        preCreated);
}

void UIMoneySpawner::OnInit() {
    game->ResourceUISpawner = handleAs<UIMoneySpawner>();
}

void UIMoneySpawner::SpawnNewUIObject(std::int32_t amount, platform::Vec3 position) {
    ResourceUI* label = pool_ ? pool_->Pull() : nullptr;
    if (!label) return;
    auto* cameras = engine().GetService<platform::CameraService>();
    if (platform::Camera* camera = cameras ? cameras->main() : nullptr) {
        const platform::Vec3 screen = camera->WorldToScreenPoint(position);
        // Only x and y of the screen point are kept. Without a main camera the position is not set
        // here.
        label->transform().SetPosition(platform::Vec3(screen.x, screen.y, 0.f));
    }
    label->transform().SetLocalScale(platform::Vec3(0.f));
    // Sixteen characters hold any int32: the longest, -2147483648, takes 11. to_chars writes no
    // terminating zero, so the length comes from the returned end pointer.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount).ptr;
    label->Initialize(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!tweens_) return;
    tweens_->LocalScale(label->transform(), platform::Vec3(1.f), kPopDuration)
        .SetEase(platform::Ease::CubicOut)
        .OnComplete([this, label] { Leave(*label); });
}

// Reached only from the completion of a tween, so tweens_ is set here.
void UIMoneySpawner::Leave(ResourceUI& label) {
    platform::SceneObject* holder = uiPositions.get();
    const platform::Vec3 end =
        holder ? holder->transform().position() : label.transform().position();
    tweens_->LocalScale(label.transform(), platform::Vec3(0.f), kLeaveDuration);
    ResourceUI* returning = &label;
    // Lasts as long as the shrinking above, so its completion marks the end of both and the label
    // can be returned.
    tweens_->Jump(label.transform(), end, kJumpHeight, kJumps, kLeaveDuration)
        .SetEase(platform::Ease::CubicIn)
        .OnComplete([returning] { returning->ReturnToPool(); });
}

} // namespace game
