#pragma once
// What the program's driver asks of the pointers, as JSON:
//
//   {"icons": [{"type": "Container_Wood", "shown": true, "position": [x, y],
//               "target": path or null, "picture": id}, ...],
//    "arrows": [{"path": P, "type": name or null, "free": false, "shown": true,
//                "scaledUp": true, "position": [x, y], "target": path or null}, ...]}
//
// Icons are the pointer manager's list in its order (empty without a manager),
// released ones included until the manager removes them. Positions are screen
// pixels; an arrow's is its point on the interface camera's screen. Arrows are
// every live map arrow of the scene, in scene order.

#include "platform/core/Engine.h"
#include "platform/scene/FieldContext.h"

namespace game {

platform::Json PointersJson(platform::Engine& engine);

} // namespace game
