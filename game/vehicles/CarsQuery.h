#pragma once
// What the program's driver asks of the harvester cars: every car of the scene
// (those of zones not bought yet too), in scene order:
//     [{"path", "live", "driven", "state", "kind", "position": [x, y, z], "yaw",
//       "start": {"position": [x, y, z], "yaw"}, "trigger", "fill", "pointer"}, ...]
// `live`: the car is switched on (its zone is bought); `driven`: CarEnable;
// `state`: "parked" or "moving" (the car's own machine; "parked" before Start);
// `kind`: what it harvests ("Wood", "Stone", "Wheat"); `yaw`: degrees, positive
// turning +Z towards +X; `trigger`: "idle", "filling" or "cooldown" (null
// without a trigger); `fill`: the ring's fill 0-1 (null without a ring);
// `pointer`: the car holds an edge-of-screen icon.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json CarsJson(platform::Engine& engine);

} // namespace game
