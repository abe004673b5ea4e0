#pragma once
// ResourceDeSpawner: makes a resource one-time. It carries a persistent id; once
// the resource is broken during play the id goes into the player record
// (PlayerData::destoyedResource) and the record is saved, and at every later
// start the ResourceDeSpawnerSystem finds the id there and removes the resource
// again. ResourceDestroyed tells listeners (locks) that the resource is gone,
// either way.
//
// Ids are recorded only for removals during play: a removal while the scene is
// torn down (a restart, the program quitting) records nothing and raises
// nothing. An id already in the record is not appended again (a one-time
// resource that also grows back breaks again after each start).

#include "framework/PlayerData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"

#include <cstdint>

namespace game {

class ResourceDeSpawner : public platform::Component {
public:
    // --- Designer field.
    std::int32_t ids = 0; // unique within the scene (`gatherton ids --resources` gives them out)

    // --- Run-time state.
    Corvane::PlayerData* playerData = nullptr; // handed over at start
    bool isResourceDestroyed = false;          // removed at start: its id was recorded
    // Raised with this de-spawner when the resource goes (broken now, or
    // removed at start).
    platform::Event<ResourceDeSpawner&> ResourceDestroyed;

    // Keeps the record and checks the id against it.
    void Initialize(Corvane::PlayerData& playerData);
    // A recorded id: marks the resource destroyed, raises ResourceDestroyed and
    // removes the resource's object (at the end of the frame).
    void CheckResource();

    // An editing aid: a new id drawn uniformly from [0, 100000).
    void GenerateId(platform::Random& random);

    void OnDestroy() override;
};

} // namespace game
