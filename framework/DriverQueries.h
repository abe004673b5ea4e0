#pragma once
// What the program's driver asks of the framework: the live player record and
// the game states, as JSON. Each answer is none, with `why` set, when the scene
// cannot tell (no Bootstrap, or its start-up has not produced a record).

#include "platform/core/Engine.h"
#include "platform/scene/FieldContext.h"

#include <optional>
#include <string>

namespace Corvane {

// Every field of the live PlayerData by its name; a list the record lacks is null.
std::optional<platform::Json> PlayerRecordJson(platform::Engine& engine, std::string& why);
// The shared references of this run: the flag, and for each system whether it is set.
std::optional<platform::Json> GameDataJson(platform::Engine& engine, std::string& why);
// {"current": name or null, "last": name or null} of Bootstrap's game states.
std::optional<platform::Json> GameStatesJson(platform::Engine& engine, std::string& why);

} // namespace Corvane
