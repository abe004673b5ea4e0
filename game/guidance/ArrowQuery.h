#pragma once
// What the program's driver asks of the guiding arrow:
//     {"path", "shown", "target": [x, y, z] | null, "onTarget"}
// `shown`: brought up by a SetTarget and not hidden since; `target`: the point
// it points at (the followed object's position, else a fixed point other than
// the origin), null when it has none; `onTarget`: it sits on the target. Null
// when the scene has no arrow.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json ArrowJson(platform::Engine& engine);

} // namespace game
