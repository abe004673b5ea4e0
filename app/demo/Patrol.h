#pragma once
// Patrol: sends the NavAgent on its object to each waypoint in turn, and round
// again after the last. A small behaviour for demo scenes.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class NavAgent;
}

namespace app::demo {

class Patrol : public platform::Component {
public:
    // --- Designer fields.
    std::vector<platform::Handle<platform::SceneObject>> waypoints; // visited in order, then again

    void Start() override;
    void Update() override;

    // --- Read-outs.
    std::size_t currentWaypoint() const { return current_; }
    int laps() const { return laps_; }

private:
    void SendToCurrent();

    platform::NavAgent* agent_ = nullptr; // on the same object, found at Start
    std::size_t current_ = 0;
    int laps_ = 0;
};

} // namespace app::demo
