#pragma once
// Every class a scene file of the economy can name: the framework's and those
// of the modules the economy builds on, then the economy's own.

#include "game/character/CharacterRegistration.h"
#include "game/economy/EconomyRegistration.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/resources/ResourcesRegistration.h"

#include "framework/FrameworkRegistration.h"

#include "platform/scene/ComponentRegistry.h"

namespace game::testing {

inline void RegisterEconomyScene(platform::ComponentRegistry& r) {
    Corvane::RegisterFrameworkComponents(r);
    RegisterResourcesComponents(r);
    RegisterCharacterComponents(r);
    RegisterPublisherComponents(r);
    RegisterEconomyComponents(r);
}

} // namespace game::testing
