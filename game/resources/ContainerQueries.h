#pragma once
// What the program's driver asks of the resource containers, as JSON:
//
//   {"containers": [{"path": P, "type": "Wood", "amount": 7, "max": 10,
//                    "full": false, "marker": true, "fullObject": false,
//                    "pointer": false, "open": true, "panel": true,
//                    "panelText": "7"}, ...]}
//
// Every container of the scene in scene order, switched off ones included.
// `marker` and `fullObject` say whether those objects are active in the scene;
// `pointer` whether an edge-of-screen pointer is held; `panel` whether the
// claim panel shows this container now, with its amount text.

#include "platform/core/Engine.h"
#include "platform/scene/FieldContext.h"

namespace game {

platform::Json ContainersJson(platform::Engine& engine);

} // namespace game
