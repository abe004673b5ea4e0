#include "game/resources/ResourceRespawnSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
// The regrown resource pops in with a scale shake.
constexpr float kShakeDuration = 0.3f;
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;

std::size_t IndexOf(ResourceRespawerType type) {
    return static_cast<std::size_t>(type);
}
} // namespace

void ResourceRespawnSystem::Awake() {
    files_ = engine().GetService<platform::SceneFiles>();
    tweens_ = engine().GetService<platform::TweenService>();
}

void ResourceRespawnSystem::OnInit() {
    if (game) game->ResourceRespawnSystem = handleAs<ResourceRespawnSystem>();
    for (const ResourceRespawnConfiguration& line : respawnConfigurations) {
        const std::size_t i = IndexOf(line.ResourceRespawerType);
        if (i >= respawnPools.size()) continue; // the loader only gives known names
        if (respawnPools[i]) {
            engine().log().Error(
                "ResourceRespawnSystem on '{}': {} is configured twice; the first line is kept",
                object().Path(), platform::EnumToName(line.ResourceRespawerType));
            continue;
        }
        respawnPools[i] = line.ResourcePrefab;
    }
}

void ResourceRespawnSystem::Respawn(ResourceRespawerType respawerType, platform::Vec3 position,
                                    platform::Quat rotation) {
    StartRoutine(RespawnAfterTimer(respawerType, position, rotation));
}

platform::Routine ResourceRespawnSystem::RespawnAfterTimer(ResourceRespawerType respawerType,
                                                           platform::Vec3 position,
                                                           platform::Quat rotation) {
    co_await platform::WaitSeconds{static_cast<float>(timer)};
    const std::size_t i = IndexOf(respawerType);
    const platform::TemplateRef* prefab = i < respawnPools.size() ? &respawnPools[i] : nullptr;
    if (!prefab || !*prefab) {
        engine().log().Error("ResourceRespawnSystem on '{}': no template grows back for {}",
                             object().Path(), platform::EnumToName(respawerType));
        co_return;
    }
    platform::SceneObject* copy =
        files_ ? files_->Instantiate(scene(), *prefab, &transform()) : nullptr;
    if (!copy) {
        engine().log().Error("ResourceRespawnSystem on '{}': the template \"{}\" was not copied",
                             object().Path(), prefab->name());
        co_return;
    }
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    if (tweens_)
        tweens_->ShakeScale(copy->transform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                            kShakeRandomness, true);
}

} // namespace game
