#pragma once
// ResourceRespawnSystem: grows broken resources back. A resource whose object
// carries a ResourceRespawner asks for a respawn when it is removed during play;
// `timer` seconds later a fresh copy of its kind's template stands at the same
// place, with a short scale shake. Each respawn is one timed routine on this
// system, so a system with nothing to regrow costs nothing per frame.

#include "game/resources/ResourceRespawerType.h"
#include "game/resources/ResourceRespawnConfiguration.h"

#include "framework/GameSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class SceneFiles;
class TweenService;
} // namespace platform

namespace game {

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

    // Files the templates by kind and registers the system in GameData.
    void OnInit() override;

    // After `timer` seconds a copy of the kind's template appears under this
    // system's object at the given world pose. A kind without a template is
    // logged and grows nothing.
    void Respawn(ResourceRespawerType respawerType, platform::Vec3 position,
                 platform::Quat rotation);

    // Respawns waiting for their timer (for tests and the driver).
    std::size_t pendingRespawns() const { return runningRoutines(); }

    void Awake() override;

private:
    platform::Routine RespawnAfterTimer(ResourceRespawerType respawerType, platform::Vec3 position,
                                        platform::Quat rotation);

    platform::SceneFiles* files_ = nullptr;
    platform::TweenService* tweens_ = nullptr;
};

} // namespace game
