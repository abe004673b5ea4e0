#pragma once
// Finding where a value sits in the text of a JSON file, for messages that give
// a line: the parsed value does not keep positions, so the text is scanned again
// along the value's path (object keys and list indices) when a message needs it.

#include "platform/scene/FieldContext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// JsonStep (one step down into a value) is declared in FieldContext.h.

// The steps from `root` to the value stored at `target` (compared by address);
// nothing when `target` is not inside `root`.
std::optional<std::vector<JsonStep>> JsonPathTo(const Json& root, const Json* target);

// The 1-based line of the value at `steps` in `text`, which must hold well-formed
// JSON; where the path goes further than the text, the line of the deepest value
// found. Nothing when the text does not start with a value.
std::optional<std::size_t> LineOf(std::string_view text, const std::vector<JsonStep>& steps);

// The line in `text` (the text `root` was parsed from) of the value at `node`,
// or of the value `below` steps further down from it; nothing when `node` is
// not inside `root`.
std::optional<std::size_t> LineOfValue(const Json& root, std::string_view text, const Json* node,
                                       const std::vector<JsonStep>& below = {});

} // namespace platform
