#pragma once
// What the program's driver asks of the publisher bridge: the SDK calls the
// engine's recording stand-in received, from call number `since` on:
//     {"calls": [{"call", "name", "level", "data", "time"}, ...], "next": N}
// `next` is the number to ask from next time. Calls older than the ones kept in
// memory are skipped (the outbox file has them all). None, with `why` set, when
// the engine has no recording stand-in.

#include "game/publisher/RecordingPublisherSdk.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

std::optional<CallJson> AnalyticsCallsJson(platform::Engine& engine, std::uint64_t since,
                                           std::string& why);

} // namespace game
