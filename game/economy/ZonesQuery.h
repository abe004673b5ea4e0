#pragma once
// What the program's driver asks of the buy zones: every zone of the scene
// (switched off ones too, as bought zones usually are), in scene order:
//     [{"id", "path", "level", "bought", "price": [{"ResourceType", "AmountResource"}],
//       "affordable"}, ...]
// `bought`: the id is in the live player record; `affordable`: the counters hold
// the whole price now. None, with `why` set, without a started Bootstrap.

#include "platform/scene/FieldContext.h"

#include <optional>
#include <string>

namespace platform {
class Engine;
}

namespace game {

std::optional<platform::Json> ZonesJson(platform::Engine& engine, std::string& why);

} // namespace game
