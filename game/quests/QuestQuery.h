#pragma once
// What the program's driver asks of the quest flow (the scene's first
// QuestStateMachine, switched off or not):
//     {"path", "state": "idle" | "enable" | "active" | "disable",
//      "quest": asset name | null, "waiting": asset name | null, "shown",
//      "message", "progress", "fill"}
// `quest`: the quest taken last (the one on show outside idle); `waiting`: the
// queued one; `shown`: the panel is switched on; `message`, `progress` and
// `fill`: the panel's title, progress line and bar as the player sees them
// (null for a part the panel lacks). Null when the scene has no quest flow.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json QuestJson(platform::Engine& engine);

} // namespace game
