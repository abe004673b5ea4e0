/*
 * Turns removed resources into delayed copies of their templates, reusing copies where it can.
 * OnInit files the templates by kind and builds the pools; later a request enters pending_ through
 * Respawn or TakeBack, Update waits until it is due, and Grow puts a pooled or new copy in place.
 * copies_ owns the records and is only appended to, so a slot number stays valid. A slot stands in
 * free_ only while its copy waits switched off: TakePooled takes it out and TakeBack puts it back.
 */
#include "game/resources/ResourceRespawnSystem.h"

#include "game/resources/ResourceDamageable.h"
#include "game/resources/ResourceDeSpawner.h"
#include "game/resources/ResourceLocker.h"
#include "game/resources/ResourceRespawner.h"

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

// The enum's values run from 0 without gaps, so a kind serves as its own array index. A negative
// value would turn into a huge one, which a comparison with the array's size catches.
std::size_t IndexOf(ResourceRespawerType type) {
    return static_cast<std::size_t>(type);
}

// A copy that only its own damage removes: taking it back instead of destroying
// it skips nothing but the removal itself.
bool Poolable(const platform::SceneObject& copy) {
    // Both required parts must be found on the copy itself: MakeCopy uses their pointers without a
    // further check.
    return copy.GetComponent<ResourceDamageable>() && copy.GetComponent<ResourceRespawner>() &&
           !copy.GetComponent<ResourceDeSpawner>() && !copy.GetComponent<ResourceLocker>();
}
} // namespace

void ResourceRespawnSystem::Awake() {
    files_ = engine().GetService<platform::SceneFiles>();
    tweens_ = engine().GetService<platform::TweenService>();
    SetSleeping(true); // until something asks for a regrowth
}

void ResourceRespawnSystem::OnInit() {
    if (game) game->ResourceRespawnSystem = handleAs<ResourceRespawnSystem>();
    for (const ResourceRespawnConfiguration& line : respawnConfigurations) {
        const std::size_t i = IndexOf(line.ResourceRespawerType);
        if (i >= respawnPools.size()) continue; // the loader only gives known names
        // Only a line with a template claims its kind, so a line that follows an empty one is
        // still accepted without an error.
        if (respawnPools[i]) {
            engine().log().Error(
                "ResourceRespawnSystem on '{}': {} is configured twice; the first line is kept",
                object().Path(), platform::EnumToName(line.ResourceRespawerType));
            continue;
        }
        respawnPools[i] = line.ResourcePrefab;
    }

    // One copy per respawning resource of the scene: at most that many of a kind
    // stand or wait at once.
    std::vector<ResourceRespawner*> respawners;
    // Counted before the first copy is made, since each poolable copy brings a ResourceRespawner
    // of its own and would raise the numbers.
    scene().FindComponents(respawners, platform::FindMode::IncludeInactive);
    std::array<std::size_t, kResourceRespawerTypeCount> wanted{};
    for (const ResourceRespawner* r : respawners)
        if (const std::size_t i = IndexOf(r->respawerType); i < wanted.size()) ++wanted[i];
    pending_.reserve(respawners.size());
    copies_.reserve(respawners.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!respawnPools[i] || wanted[i] == 0) continue;
        // Assumed until MakeCopy has looked at the first copy; it clears the flag when the
        // template cannot be pooled. Three Wood_1 respawners thus give three slots, or none and
        // one discarded trial copy.
        poolable_[i] = true;
        free_[i].reserve(wanted[i]);
        const auto type = static_cast<ResourceRespawerType>(i);
        for (std::size_t n = 0; n < wanted[i] && poolable_[i]; ++n) {
            platform::SceneObject* copy = MakeCopy(type, true);
            if (!copy) break;
            if (!poolable_[i]) {
                scene().Destroy(*copy);
                break;
            }
            copy->SetActive(false);
            free_[i].push_back(copies_.size() - 1);
        }
    }
}

std::size_t ResourceRespawnSystem::pooledCopies(ResourceRespawerType type) const {
    const std::size_t i = IndexOf(type);
    return i < free_.size() ? free_[i].size() : 0;
}

platform::SceneObject* ResourceRespawnSystem::MakeCopy(ResourceRespawerType type, bool pool) {
    const std::size_t i = IndexOf(type);
    const platform::TemplateRef* prefab = i < respawnPools.size() ? &respawnPools[i] : nullptr;
    if (!prefab || !*prefab) {
        engine().log().Error("ResourceRespawnSystem on '{}': no template grows back for {}",
                             object().Path(), platform::EnumToName(type));
        return nullptr;
    }
    platform::SceneObject* copy =
        files_ ? files_->Instantiate(scene(), *prefab, &transform()) : nullptr;
    if (!copy) {
        engine().log().Error("ResourceRespawnSystem on '{}': the template \"{}\" was not copied",
                             object().Path(), prefab->name());
        return nullptr;
    }
    if (!pool) return copy;
    if (!Poolable(*copy)) {
        poolable_[i] = false;
        return copy;
    }
    auto slot = std::make_unique<Copy>();
    slot->root = copy->handle();
    slot->respawner = copy->GetComponent<ResourceRespawner>();
    slot->damageable = copy->GetComponent<ResourceDamageable>();
    // Taken before Grow moves or shakes the copy, so neither that pose nor a scale in mid-shake
    // enters the remembered state.
    slot->fresh.Take(*copy, *slot->damageable);
    slot->respawner->poolSlot = copies_.size();
    slot->damageable->pooled = true;
    copies_.push_back(std::move(slot));
    return copy;
}

void ResourceRespawnSystem::Respawn(ResourceRespawerType respawerType, platform::Vec3 position,
                                    platform::Quat rotation) {
    const platform::Time& time = engine().time();
    pending_.push_back({respawerType, position, rotation, time.time + static_cast<double>(timer),
                        time.frameCount});
    SetSleeping(false);
}

bool ResourceRespawnSystem::TakeBack(ResourceRespawner& respawner) {
    const std::size_t slot = respawner.poolSlot;
    // kNoSlot is the largest size_t and fails the range test; the pointer test refuses a slot
    // number handed out by another system.
    if (slot >= copies_.size() || copies_[slot]->respawner != &respawner) return false;
    Copy& copy = *copies_[slot];
    platform::SceneObject& root = respawner.object();
    if (!root.activeSelf()) return true; // already back
    Respawn(respawner.respawerType, root.transform().position(), root.transform().rotation());
    root.SetActive(false);
    // Whoever held the resource (a helper's target, the player's reach) reads it
    // as gone, as after a removal; the references among its own parts stay.
    root.RenewHandle();
    for (const auto& component : root.components())
        component->RenewHandle();
    // The renewal made the stored handle stale; without the new one TakePooled would find nothing
    // behind it and drop the copy.
    copy.root = root.handle();
    // Filed under the respawner's own kind, not the kind MakeCopy was asked for, so a template
    // must carry the kind its configuration line names.
    free_[IndexOf(respawner.respawerType)].push_back(slot);
    return true;
}

// The slot returned last is reused first. The kind must be in range, which Grow checks. A dropped
// copy's record stays in copies_, so the other slot numbers hold.
platform::SceneObject* ResourceRespawnSystem::TakePooled(ResourceRespawerType type) {
    std::vector<std::size_t>& ready = free_[IndexOf(type)];
    while (!ready.empty()) {
        Copy& copy = *copies_[ready.back()];
        ready.pop_back();
        platform::SceneObject* root = copy.root.get();
        // A copy someone else removed, or one missing a part, is dropped.
        if (root && copy.fresh.Restore(*root, *copy.damageable, tweens_)) return root;
    }
    return nullptr;
}

void ResourceRespawnSystem::Update() {
    const platform::Time& time = engine().time();
    for (std::size_t i = 0; i < pending_.size();) {
        // The frame test matters with a timer of 0: asked for in frame 100, the respawn is already
        // due, yet it grows in frame 101 at the earliest.
        if (time.time < pending_[i].dueTime || time.frameCount <= pending_[i].askedInFrame) {
            ++i;
            continue;
        }
        // Copied out and erased before Grow runs, so anything Grow sets off may append to
        // pending_. The index stays put to meet the entry that moved up.
        const Pending due = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Grow(due);
    }
    if (pending_.empty()) SetSleeping(true);
}

void ResourceRespawnSystem::Grow(const Pending& due) {
    const std::size_t i = IndexOf(due.type);
    platform::SceneObject* copy = nullptr;
    if (i < poolable_.size() && poolable_[i]) copy = TakePooled(due.type);
    if (copy) {
        if (copy->transform().parent() != &transform())
            copy->transform().SetParent(&transform(), false);
        copy->SetActive(true);
    } else {
        // An extra copy gets a record but no entry in free_: it is in use, and first enters the
        // pool when it breaks.
        copy = MakeCopy(due.type, i < poolable_.size() && poolable_[i]);
    }
    if (!copy) return;
    copy->transform().SetPosition(due.position);
    copy->transform().SetRotation(due.rotation);
    if (tweens_)
        tweens_->ShakeScale(copy->transform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                            kShakeRandomness, true);
}

} // namespace game
