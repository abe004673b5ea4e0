/*
 * Builds a pool of damage numbers in Awake, publishes a handle to this system in OnInit, then
 * pulls, fills and places one number per SpawnEffect call. Nothing here takes a number back: it
 * returns itself through TemporaryMonoPooled.
 */
#include "game/pooling/SpawnUIDamage.h"

#include "game/pooling/DamageUISetup.h"
#include "game/pooling/FactoryMonoObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace game {

void SpawnUIDamage::Awake() {
    auto* files = engine().GetService<platform::SceneFiles>();
    PLATFORM_ASSERT(files, "SpawnUIDamage: the engine has no SceneFiles service");
    pool_ = std::make_unique<Pool<TemporaryMonoPooled>>(
        std::make_unique<FactoryMonoObject<TemporaryMonoPooled>>(*files, transform(),
                                                                 uiDamagePrefab, true),
        preCreated);
}

void SpawnUIDamage::OnInit() {
    game->SpawnUIDamage = handleAs<SpawnUIDamage>();
}

void SpawnUIDamage::SpawnEffect(platform::Vec3 position, float damage,
                                platform::SceneObject* owner) {
    TemporaryMonoPooled* number = pool_ ? pool_->Pull() : nullptr;
    // There is no pool before Awake, and no number when the factory cannot make one: the hit then
    // shows nothing.
    if (!number) return;
    if (auto* setup = dynamic_cast<DamageUISetup*>(number)) {
        setup->TakeDamage(damage);
        if (owner) setup->BelongTo(owner->handle());
    }
    number->transform().SetPosition(position);
}

} // namespace game
