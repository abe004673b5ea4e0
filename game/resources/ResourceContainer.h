#pragma once
// ResourceContainer: a box beside a helper's house. The helper delivers what it
// gathered (AddResource); the player walks up, the claim panel shows the
// contents, and its button pays them out (ResourceClaim) as counted pieces that
// fly to the player: four equal pieces and one more with the remainder.
//
// While the contents are not 0 the marker object shows; from capacity on the
// full object shows and one edge-of-screen pointer leads to the container (at
// most one however often it is filled). Everything happens on deliveries,
// claims and trigger contacts: the container has no frame callback.
//
// ContentsChanged is raised after every delivery and claim, so a helper that
// waits for room can sleep until the contents change.

#include "game/pointers/IPointerHolder.h"
#include "game/pointers/PointerLease.h"
#include "game/resources/ResourceContainerClaimerUI.h"

#include "framework/DataInitializer.h"
#include "framework/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

#include <cstdint>

namespace game {

class ResourceContainer : public platform::Component,
                          public Corvane::IDataInitializer,
                          public IPointerHolder {
public:
    // --- Designer fields.
    platform::Handle<platform::SceneObject> fullObject; // shown while at capacity
    std::int32_t maxAmount = 0;                         // capacity
    // Shown while there is something to collect (hidden at creation).
    platform::Handle<platform::SceneObject> enableIfContainerFull;
    platform::Handle<platform::SceneObject> uiTransform;   // where the claim panel floats
    platform::Handle<platform::SceneObject> spawnResource; // where claimed pieces start
    Corvane::ResourceType resourceType = Corvane::ResourceType::Wood; // what it holds
    platform::Handle<ResourceContainerClaimerUI> resourceContainerClaimerUI;

    // --- Run-time state.
    std::int32_t amountResource = 0; // the contents
    bool isOpen = false;             // the claim panel is showing this container
    Corvane::GameData* data = nullptr;

    // Raised after each AddResource and ResourceClaim, once the contents are set.
    platform::Event<> ContentsChanged;

    std::int32_t AmountResource() const { return amountResource; }
    bool IsFull() const { return amountResource >= maxAmount; }
    // The pointer shown while full, or nullptr.
    PointerIcon* arrowPointer() const { return arrowPointer_.icon(); }

    // --- Operations.
    // A helper's delivery: added in full, past capacity too (the contents stop
    // at the 32-bit bound); shows the marker and refreshes.
    void AddResource(std::int32_t amount);
    // Pays the contents out to the player and empties the container; without a
    // resource spawner or a player to pay out to, logs an error and keeps them.
    void ResourceClaim();
    // Refreshes the panel (while open), the full object and the pointer.
    void UpdateValue();

    // --- IDataInitializer.
    void Initialize(Corvane::GameData& gameData) override;

    // --- Engine callbacks.
    void Awake() override;
    // The player (its CharacterTrigger) comes in: the panel opens while the
    // contents are not 0.
    void OnTriggerEnter(platform::Collider& other) override;
    // The player leaves: the panel closes, if it is showing this container.
    void OnTriggerExit(platform::Collider& other) override;

private:
    static bool IsPlayer(const platform::Collider& other);
    void HidePanel();
    void AskForPointer();

    PointerLease arrowPointer_;
};

} // namespace game
