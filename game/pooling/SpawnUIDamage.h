#pragma once
// SpawnUIDamage: shows floating damage numbers from a pool made at wake-up.

#include "game/pooling/Pool.h"
#include "game/pooling/TemporaryMonoPooled.h"

#include "framework/GameSystem.h"
#include "platform/scene/TemplateRef.h"

#include <memory>

namespace game {

class SpawnUIDamage : public Corvane::GameSystemOf<SpawnUIDamage> {
public:
    // --- Designer fields.
    platform::TemplateRef uiDamagePrefab; // a TemporaryMonoPooled template with a DamageUISetup
    // Numbers made at wake-up: as many as are ever shown at once, so a frame
    // never makes one (a scene with many helpers striking side by side needs more).
    int preCreated = 2;

    // Registers the system in GameData.
    void OnInit() override;

    // A number showing `damage` at world `position`; with `owner`, the number
    // fades out as soon as that object is gone or switched off.
    void SpawnEffect(platform::Vec3 position, float damage, platform::SceneObject* owner = nullptr);

    Pool<TemporaryMonoPooled>* pool() const { return pool_.get(); }

    void Awake() override;

private:
    std::unique_ptr<Pool<TemporaryMonoPooled>> pool_;
};

} // namespace game
