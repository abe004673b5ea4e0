#include "game/publisher/SDKEventManager.h"

#include "game/publisher/PellmarkHelper.h"

#include "framework/Bootstrap.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game {

void SDKEventManager::SendMessage(std::string_view message) {
    engine().log().Info("Event + {}", message);
    Send(message);
}

void SDKEventManager::Send(std::string_view message) {
    PellmarkHelper::Instance(engine()).CustomEvent(message);
}

void SDKEventManager::SendTutorialMessage(int id, std::string_view message) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    Corvane::PlayerData* record = bootstrap ? bootstrap->PlayerData() : nullptr;
    if (record &&
        std::ranges::find(record->tutorialMessageSend, id) != record->tutorialMessageSend.end())
        return;
    const std::string text = fmt::format("tutorial_step{}_{}", id, message);
    engine().log().Info("Tutorial event + {}", message);
    Send(text);
    if (!record) return;
    record->tutorialMessageSend.push_back(id);
    bootstrap->SaveGame();
}

} // namespace game
