#pragma once
// UIMoneySpawner: amount labels that pop up at a world position's screen point,
// then shrink while jumping to a fixed place on screen, and go back to their pool.

#include "game/pooling/Pool.h"
#include "game/resources/ResourceUI.h"

#include "framework/GameSystem.h"
#include "platform/scene/TemplateRef.h"

#include <cstdint>
#include <memory>

namespace platform {
class TweenService;
}

namespace game {

class UIMoneySpawner : public Corvane::GameSystemOf<UIMoneySpawner> {
public:
    // --- Designer fields.
    platform::TemplateRef resourceUIPrefab; // a template with a ResourceUI
    // The screen rectangle that holds the labels and where they jump to.
    platform::Handle<platform::SceneObject> uiPositions;
    // Labels made at the start: as many as are ever up at once, so a frame
    // never makes one.
    int preCreated = 2;

    // Registers the spawner in GameData.
    void OnInit() override;

    // A label showing `amount` over world `position`.
    void SpawnNewUIObject(std::int32_t amount, platform::Vec3 position);

    Pool<ResourceUI>* pool() const { return pool_.get(); }

    // Makes the label pool.
    void Awake() override;

private:
    void Leave(ResourceUI& label);

    platform::TweenService* tweens_ = nullptr;
    std::unique_ptr<Pool<ResourceUI>> pool_;
};

} // namespace game
