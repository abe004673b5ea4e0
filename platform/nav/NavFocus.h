#pragma once
// NavFocus: where the crowd's care is spent, on the object the player watches
// (the player). Agents within `avoidanceRange` of it steer round one another
// as every agent does without a focus; farther ones skip the obstacle
// avoidance, the costliest part of the crowd's update, and are kept apart only
// by the crowd's separation and collisions (and their stall handling), and
// look for no shortcuts (their legs follow the straight way already) and
// keep a smaller neighbourhood (others and walls within four radii); in
// company they are updated on every other frame only, coasting between. Only the
// object's position counts, never the window or the camera, so a run is the
// same headless and windowed. With no live focus every agent avoids; with
// several, the one switched on last is used.

#include "platform/core/Component.h"

namespace platform {

class NavMeshService;

class NavFocus : public Component {
public:
    // --- Designer fields.
    float avoidanceRange = 30.f; // metres around the object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshService* service_ = nullptr;
};

} // namespace platform
