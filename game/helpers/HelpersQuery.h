#pragma once
// What the program's driver asks of the worker helpers: every helper of the
// scene, switched off ones too, in scene order:
//     [{"path", "active", "state", "stack", "target", "container": {"path",
//       "amount", "max", "full"} or null, "position": [x, y, z]}, ...]
// `active`: the helper is live; `state`: its machine's current state by name
// (null before it woke); `stack`: what it carries; `target`: the path of the
// resource it works on (null for none or one gone); `container`: its
// container's contents and capacity.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json HelpersJson(platform::Engine& engine);

} // namespace game
