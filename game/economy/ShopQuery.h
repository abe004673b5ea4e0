#pragma once
// What the program's driver asks of the resource shops: every shop system of
// the scene, in scene order:
//     [{"path", "open", "sellAll",
//       "rows": [{"path", "ResourceType", "price", "units", "money", "interactable"}]}, ...]
// `open`: the panel's root is switched on; `sellAll`: the money that selling
// every row brings now; per row `price` (units per coin), `units` and `money`
// (what a sale of the row takes and brings now) and `interactable` (its sell
// button's state as last drawn). None, with `why` set, without a started
// Bootstrap.

#include "platform/scene/FieldContext.h"

#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace game {

std::optional<platform::Json> ShopJson(platform::Engine& engine, std::string& why);

} // namespace game
