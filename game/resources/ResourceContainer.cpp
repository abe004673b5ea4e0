/*
 * Keeps one amount and derives the marker, the full object, the pointer and the claim panel from
 * it. Deliveries and claims change amountResource first, pass through UpdateValue to refresh what
 * is on screen, and end with ContentsChanged. Trigger contacts set isOpen, which decides whether
 * UpdateValue touches the panel at all. The panel is shared between containers, so its
 * lastContainer tells whose contents it shows, and HidePanel checks that before switching it off.
 */
#include "game/resources/ResourceContainer.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/RunData.h"

#include "framework/Bootstrap.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
constexpr std::int32_t kClaimPieces = 4; // equal pieces; the remainder flies as a fifth

// Kinds without a pointer of their own, such as Money, get the wood one.
PointerType PointerFor(Corvane::ResourceType type) {
    switch (type) {
    case Corvane::ResourceType::Wheat:
        return PointerType::Container_Wheat;
    case Corvane::ResourceType::Stone:
        return PointerType::Container_Stone;
    default:
        return PointerType::Container_Wood;
    }
}

// An empty handle is skipped, and SetActive runs only on a real change, so callers may repeat the
// same state freely.
void Show(const platform::Handle<platform::SceneObject>& handle, bool shown) {
    if (platform::SceneObject* o = handle.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
} // namespace

void ResourceContainer::Awake() {
    Show(enableIfContainerFull, amountResource != 0);
    Show(fullObject, amountResource >= maxAmount);
}

// Awake sets only the two objects; contents already at capacity get their pointer here, through
// UpdateValue.
void ResourceContainer::Initialize(Corvane::GameData& gameData) {
    data = &gameData;
    if (amountResource != 0) UpdateValue();
}

void ResourceContainer::AddResource(std::int32_t amount) {
    // Summed in 64 bits, because a 32-bit sum could overflow before the clamp sees it.
    const std::int64_t sum = static_cast<std::int64_t>(amountResource) + amount;
    amountResource = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    Show(enableIfContainerFull, true);
    UpdateValue();
    ContentsChanged.Invoke();
}

void ResourceContainer::UpdateValue() {
    if (isOpen)
        if (ResourceContainerClaimerUI* panel = resourceContainerClaimerUI.get())
            panel->UpdateValue(amountResource, resourceType, *this, uiTransform.get());
    const bool full = amountResource >= maxAmount;
    Show(fullObject, full);
    if (full && !arrowPointer_.held()) AskForPointer();
}

void ResourceContainer::AskForPointer() {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    PointerManager* pointers = bootstrap ? bootstrap->GetSystem<PointerManager>() : nullptr;
    if (!pointers) return; // a scene without edge-of-screen pointers
    arrowPointer_.Acquire(*pointers, object(), PointerFor(resourceType));
}

void ResourceContainer::ResourceClaim() {
    const std::int32_t a = amountResource;
    // A container switched on after start was not handed the run's data.
    Corvane::GameData* run = data ? data : RunData(engine());
    ResourceSpawner* spawner = run ? run->ResourceSpawner.get() : nullptr;
    CharacterControllerSystem* character = run ? run->characterControllerSystem.get() : nullptr;
    if (spawner && character && character->rigidbody) {
        platform::Transform& from = spawnResource ? spawnResource->transform() : transform();
        platform::Transform& to = character->Player();
        // Integer division: 11 gives four pieces of 2 and a rest of 3. Below 4 the piece is 0, so
        // the whole amount travels in the rest.
        const std::int32_t piece = a / kClaimPieces;
        for (std::int32_t i = 0; i < kClaimPieces; ++i)
            spawner->SpawnResource(resourceType, piece, from, to);
        if (const std::int32_t rest = a - kClaimPieces * piece; rest != 0)
            spawner->SpawnResource(resourceType, rest, from, to);
    } else {
        // Nothing is paid, so nothing is taken: the contents stay for a later claim.
        engine().log().Error("ResourceContainer on '{}': no resource spawner or player to pay "
                             "{} {} out to; the contents stay",
                             object().Path(), a, Corvane::ToString(resourceType));
        return;
    }
    // Emptied before UpdateValue, which would otherwise still see a full container and could ask
    // for a pointer again. isOpen is still true at that point, so an open panel is redrawn with 0
    // before it is hidden.
    amountResource = 0;
    UpdateValue();
    isOpen = false;
    Show(enableIfContainerFull, false);
    HidePanel();
    arrowPointer_.Release();
    // Raised last, so listeners find the container already empty and its pointer released.
    ContentsChanged.Invoke();
}

bool ResourceContainer::IsPlayer(const platform::Collider& other) {
    return other.object().GetComponent<CharacterTrigger>() != nullptr;
}

void ResourceContainer::OnTriggerEnter(platform::Collider& other) {
    // A player who enters while the container is empty leaves isOpen false, so a delivery made
    // meanwhile does not open the panel; that takes another entry.
    if (!IsPlayer(other) || amountResource == 0) return;
    ResourceContainerClaimerUI* panel = resourceContainerClaimerUI.get();
    isOpen = true;
    if (!panel) return;
    // Filled before it is switched on, so it does not appear with another container's contents.
    // This call also makes this container the panel's lastContainer, which HidePanel relies on.
    panel->UpdateValue(amountResource, resourceType, *this, uiTransform.get());
    if (!panel->object().activeSelf()) panel->object().SetActive(true);
}

void ResourceContainer::OnTriggerExit(platform::Collider& other) {
    if (!IsPlayer(other)) return;
    isOpen = false;
    HidePanel();
}

void ResourceContainer::HidePanel() {
    ResourceContainerClaimerUI* panel = resourceContainerClaimerUI.get();
    // One panel serves several containers: leave it to the one it shows now.
    if (!panel || panel->lastContainer.get() != this) return;
    if (panel->object().activeSelf()) panel->object().SetActive(false);
}

} // namespace game
