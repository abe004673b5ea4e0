#pragma once
// ResourceRespawnConfiguration: which template grows back for one kind of
// respawning resource (a line of ResourceRespawnSystem::respawnConfigurations).

#include "game/resources/ResourceRespawerType.h"

#include "platform/scene/TemplateRef.h"

namespace game {

struct ResourceRespawnConfiguration {
    game::ResourceRespawerType ResourceRespawerType = game::ResourceRespawerType::Wood_1;
    platform::TemplateRef ResourcePrefab; // a whole resource: full health, every stage
};

} // namespace game
