#pragma once
// WaypointWalker: walks from waypoint to waypoint at a steady speed, facing
// where it walks, and starts over after the last one. A small mover for demo
// scenes; gameplay moves characters with navigation agents.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace app::demo {

class WaypointWalker : public platform::Component {
public:
    // --- Designer fields.
    std::vector<platform::Handle<platform::SceneObject>> waypoints; // visited in order, then again
    float speed = 1.f;                                              // metres per second
    float arriveDistance = 0.05f; // metres: this close counts as arrived

    void Update() override;

    // --- Read-outs.
    std::size_t currentWaypoint() const { return current_; }
    int laps() const { return laps_; }

private:
    std::size_t current_ = 0;
    int laps_ = 0;
};

} // namespace app::demo
