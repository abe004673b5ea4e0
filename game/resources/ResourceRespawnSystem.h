#pragma once
// ResourceRespawnSystem: grows broken resources back. A resource whose object
// carries a ResourceRespawner asks for a respawn when it is removed during play;
// `timer` seconds later a copy of its kind's template stands at the same place,
// with a short scale shake.
//
// The copies are pooled so that regrowth makes nothing new during play: at
// init the system makes, for each kind, one switched-off copy per respawning
// resource of that kind in the scene (inactive ones included), each awake and
// with its fresh state remembered (FreshCopy). A regrowth takes a pooled copy
// and makes it fresh again; a pooled copy that breaks is not destroyed but
// switched off and taken back (ResourceRespawner::TakeBack), the handles to it
// and its components renewed so that everyone who held it reads it as gone.
// Only when a kind's pool is empty is a new copy made (and pooled in its turn).
// A template whose copy reacts to its own removal in other ways (a one-time id,
// a lock) is not pooled: its copies are made and destroyed as they come.
//
// Waiting respawns are a list sized at init; the system sleeps while it is
// empty, so a system with nothing to regrow costs nothing per frame.

#include "game/resources/FreshCopy.h"
#include "game/resources/ResourceRespawerType.h"
#include "game/resources/ResourceRespawnConfiguration.h"

#include "framework/GameSystem.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class SceneFiles;
class TweenService;
} // namespace platform

namespace game {

class ResourceDamageable;
class ResourceRespawner;

class ResourceRespawnSystem : public Corvane::GameSystemOf<ResourceRespawnSystem> {
public:
    // --- Designer fields.
    std::int32_t timer = 0; // seconds from a resource's removal to its regrowth
    // One line per kind; a kind listed twice is a scene error (logged; the first
    // line is kept).
    std::vector<ResourceRespawnConfiguration> respawnConfigurations;

    // --- Run-time state: the template of each kind (by ResourceRespawerType),
    // filled at OnInit; an empty reference for a kind nobody configured.
    std::array<platform::TemplateRef, kResourceRespawerTypeCount> respawnPools{};

    // Files the templates by kind, fills the pools and registers the system in
    // GameData.
    void OnInit() override;

    // After `timer` seconds a copy of the kind's template appears under this
    // system's object at the given world pose. A kind without a template is
    // logged and grows nothing.
    void Respawn(ResourceRespawerType respawerType, platform::Vec3 position,
                 platform::Quat rotation);
    // A pooled copy broke: switched off, its handles renewed, back in its pool,
    // and its regrowth asked for. False for a resource this system did not pool.
    bool TakeBack(ResourceRespawner& respawner);

    // Respawns waiting for their timer (for tests and the driver).
    std::size_t pendingRespawns() const { return pending_.size(); }
    // Switched-off copies of a kind ready for a regrowth.
    std::size_t pooledCopies(ResourceRespawerType type) const;

    void Awake() override;
    void Update() override;

private:
    struct Pending {
        ResourceRespawerType type = ResourceRespawerType::Wood_1;
        platform::Vec3 position{0.f};
        platform::Quat rotation{1.f, 0.f, 0.f, 0.f};
        double dueTime = 0.0;           // scaled game time
        std::uint64_t askedInFrame = 0; // never grows in the frame it was asked
    };
    struct Copy {
        platform::Handle<platform::SceneObject> root; // taken anew after each renewal
        ResourceRespawner* respawner = nullptr;
        ResourceDamageable* damageable = nullptr;
        FreshCopy fresh;
    };

    // Grows one due respawn: a pooled copy made fresh, else a new copy.
    void Grow(const Pending& due);
    // A new copy of the kind's template under this object, switched on, or
    // nullptr (logged). With `pool` it joins the kind's copies (in use).
    platform::SceneObject* MakeCopy(ResourceRespawerType type, bool pool);
    // The pool's copies of the kind that are switched off and whole.
    platform::SceneObject* TakePooled(ResourceRespawerType type);

    platform::SceneFiles* files_ = nullptr;
    platform::TweenService* tweens_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<Copy>> copies_; // slots: a copy keeps its place
    std::array<std::vector<std::size_t>, kResourceRespawerTypeCount> free_{};
    std::array<bool, kResourceRespawerTypeCount> poolable_{};
};

} // namespace game
