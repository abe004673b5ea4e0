#pragma once
// SettingsScreen: opens and closes a settings panel from the game screen.
//
// A click on `openButton` shows the panel (the SettingsUI's object) and hides
// `hideOnOpen` (the open button itself, say); a click on the panel's close
// button (SettingsUI::CloseButton) hides the panel and shows them again. The
// screen lives on an object that stays on while the panel is shown or hidden;
// it listens to both buttons while it is live.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonListener.h"

#include <vector>

namespace platform {
class Button;
class SceneObject;
} // namespace platform

namespace Snippets::Settings {

class SettingsUI;

class SettingsScreen : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Button> openButton;
    platform::Handle<SettingsUI> panel;
    std::vector<platform::Handle<platform::SceneObject>> hideOnOpen;

    void Open();
    void Close();
    // The panel is shown.
    bool isOpen() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool panelShown);

    platform::ButtonListener open_;
    platform::ButtonListener close_; // on the panel's close button
};

} // namespace Snippets::Settings
