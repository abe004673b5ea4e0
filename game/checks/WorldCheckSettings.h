#pragma once
// WorldCheckSettings: the scene's values for the world checker (WorldChecker.h):
// how long a walker may walk without progress, what counts as progress, how
// often walkers are looked at, and which panels must stay on the screen and
// off the resource counters. A scene without one is checked with these
// defaults and without panel checks.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace game {

class WorldCheckSettings : public platform::Component {
public:
    // --- Designer fields.
    float stallSeconds = 15.f;  // walking this long without progress is a stall
    float progressMetres = 1.f; // a walker this far from where it last made progress has made some
    float walkerSampleSeconds = 0.25f; // game seconds between two looks at every walker
    float footprintTolerance = 0.05f;  // metres: a centre this far inside a footprint is inside
    // Panels that, while shown, lie on the screen and off the counters.
    std::vector<platform::Handle<platform::SceneObject>> panels;
    // The resource counters' widgets.
    std::vector<platform::Handle<platform::SceneObject>> counters;
};

} // namespace game
