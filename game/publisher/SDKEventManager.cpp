/*
 * Hands gameplay texts to PellmarkHelper as custom events and filters repeated tutorial steps by
 * id. The public methods all end in Send; the other two first write a log line.
 */
#include "game/publisher/SDKEventManager.h"

#include "game/publisher/PellmarkHelper.h"

#include "framework/Bootstrap.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace game {

namespace {
// `out` holds the formatted text, and is viewed.
template <class... Args>
std::string_view Format(fmt::memory_buffer& out, fmt::format_string<Args...> format,
                        Args&&... args) {
    // Clearing keeps the buffer's storage. The returned view is valid until the next Format into
    // the same buffer.
    out.clear();
    fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
    return {out.data(), out.size()};
}
} // namespace

void SDKEventManager::SendMessage(std::string_view message) {
    engine().log().Info(Format(logText_, "Event + {}", message));
    Send(message);
}

void SDKEventManager::Send(std::string_view message) {
    PellmarkHelper::Instance(engine()).CustomEvent(message);
}

void SDKEventManager::SendTutorialMessage(int id, std::string_view message) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    Corvane::PlayerData* record = bootstrap ? bootstrap->PlayerData() : nullptr;
    // The match is on the id alone, so a second message under a sent id is dropped even if its
    // text differs.
    if (record &&
        std::ranges::find(record->tutorialMessageSend, id) != record->tutorialMessageSend.end())
        return;
    // Id 5 with "start" gives "tutorial_step5_start". It needs its own buffer, since the log line
    // is formatted before this text is sent.
    const std::string_view text = Format(eventText_, "tutorial_step{}_{}", id, message);
    engine().log().Info(Format(logText_, "Tutorial event + {}", message));
    Send(text);
    if (!record) return;
    record->tutorialMessageSend.push_back(id);
    bootstrap->SaveGame();
}

} // namespace game
