/*
 * Answers a poll for recorded SDK calls as JSON, reading them by number from the recording
 * service.
 */
#include "game/publisher/AnalyticsQuery.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace game {

std::optional<CallJson> AnalyticsCallsJson(platform::Engine& engine, std::uint64_t since,
                                           std::string& why) {
    const auto* sdk = engine.GetService<RecordingPublisherSdk>();
    if (!sdk) {
        why = "the program records no publisher SDK calls";
        return std::nullopt;
    }
    CallJson calls = CallJson::array();
    // With since 3, firstKept 10 and callCount 12, calls 10 and 11 are listed and next is 12.
    for (std::uint64_t i = std::max(since, sdk->firstKept()); i < sdk->callCount(); ++i)
        calls.push_back(ToJson(*sdk->CallAt(i)));
    return CallJson{{"calls", std::move(calls)}, {"next", sdk->callCount()}};
}

} // namespace game
