#pragma once
// What the program's driver asks of the items demo: every ItemsDemo of the
// scene, switched off ones too, in scene order:
//     [{"path", "ready", "craftable", "stacks": [{"id", "count"}, ...]}, ...]
// `ready`: the demo has loaded and initialised its inventory; `craftable`: its
// craft button is interactable (null without one); `stacks`: the inventory's
// stacks in stored order.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace Snippets::Items {

platform::Json InventoryJson(platform::Engine& engine);

} // namespace Snippets::Items
