#pragma once
// ResourceRespawner: marks a resource that grows back. When its object is
// removed during play (the resource broke, or a one-time resource was taken
// away at start) it hands its kind and its last world pose to the run's
// ResourceRespawnSystem. Removals while the scene is torn down, or once the
// framework or the respawn system is gone, start nothing.

#include "game/resources/ResourceRespawerType.h"

#include "platform/core/Component.h"

namespace game {

class ResourceRespawner : public platform::Component {
public:
    // --- Designer field.
    ResourceRespawerType respawerType = ResourceRespawerType::Wood_1;

    void OnDestroy() override;
};

} // namespace game
