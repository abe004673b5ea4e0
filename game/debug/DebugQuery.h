#pragma once
// What the program's driver asks of the debug tools:
//     {"enabled": bool,
//      "readouts": [{"path", "kind", "text", "shown"}, ...]}
// `enabled`: the run was started with --debug-tools. `readouts`: every frame-rate
// read-out of the scene (FPSDebugger, FPSScript), switched off ones too, in
// scene order, with its label's text and whether it can be seen (live, and for
// an FPSScript its `active` flag).

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json DebugToolsJson(platform::Engine& engine);

} // namespace game
