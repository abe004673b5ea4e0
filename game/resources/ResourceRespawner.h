#pragma once
// ResourceRespawner: marks a resource that grows back. When its object is
// removed during play (the resource broke, or a one-time resource was taken
// away at start) it hands its kind and its last world pose to the run's
// ResourceRespawnSystem. Removals while the scene is torn down, or once the
// framework or the respawn system is gone, start nothing.
//
// On a copy the respawn system made for its pool the resource is not destroyed
// when it breaks: TakeBack hands it to the system, which switches it off, asks
// for its regrowth and reuses it (or another copy) when the timer runs out.

#include "game/resources/ResourceRespawerType.h"

#include "platform/core/Component.h"

#include <cstddef>

namespace game {

class ResourceRespawnSystem;

class ResourceRespawner : public platform::Component {
public:
    // --- Designer field.
    ResourceRespawerType respawerType = ResourceRespawerType::Wood_1;

    // --- Run-time state: the copy's place in its respawn system's pool (kNoSlot
    // for a resource of the scene).
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t poolSlot = kNoSlot;

    // A pooled copy that broke goes back to its system; false when it is not
    // pooled or the system is gone (the caller destroys it then).
    bool TakeBack();

    void OnDestroy() override;

private:
    // The run's respawn system while it takes requests, else nullptr.
    ResourceRespawnSystem* System() const;
};

} // namespace game
