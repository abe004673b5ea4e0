#pragma once
// SDKEventManager: the front that gameplay code sends plain event texts to; the
// one instance of the scene (Singleton). Everything goes to PellmarkHelper as a
// custom event with no data.
//
// A tutorial step is reported once per player record: its id is added to
// PlayerData.tutorialMessageSend when it is sent, and the record is saved, so a
// step sent before a restart is not sent again after it. Without a started
// Bootstrap there is no record to consult and the step is sent every time.

#include "framework/Singleton.h"

#include <fmt/format.h>

#include <string_view>

namespace game {

class SDKEventManager : public Corvane::Singleton<SDKEventManager> {
public:
    // Logs "Event + <message>", then Send.
    void SendMessage(std::string_view message);
    // The message as a custom event, by name alone.
    void Send(std::string_view message);
    // Unless `id` was sent for this record: logs "Tutorial event + <message>" and
    // sends "tutorial_step<id>_<message>"; then records the id and saves.
    void SendTutorialMessage(int id, std::string_view message);

private:
    // Written anew for each message and kept, so sending allocates nothing.
    fmt::memory_buffer logText_;
    fmt::memory_buffer eventText_;
};

} // namespace game
