/*
 * Switches between the settings panel and the objects it replaces: Open and Close both go through
 * Show, which gives the panel one state and `hideOnOpen` the opposite.
 */
#include "snippets/settings/SettingsScreen.h"

#include "snippets/settings/SettingsUI.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Snippets::Settings {

void SettingsScreen::OnEnable() {
    open_.Listen(openButton, [this] { Open(); });
    const SettingsUI* ui = panel.get();
    if (!ui) {
        engine().log().Error("SettingsScreen: \"{}\" has no settings panel to open",
                             object().name());
        return;
    }
    if (platform::Button* close = ui->CloseButton())
        close_.Listen(close->handleAs<platform::Button>(), [this] { Close(); });
}

void SettingsScreen::OnDisable() {
    open_.Stop();
    close_.Stop();
}

void SettingsScreen::Open() {
    Show(true);
}

void SettingsScreen::Close() {
    Show(false);
}

// Read from the scene rather than kept as a flag, so it stays right when other code, such as
// EscapeKey, switches the panel off. A panel under an inactive parent counts as closed.
bool SettingsScreen::isOpen() const {
    const SettingsUI* ui = panel.get();
    return ui && ui->object().activeInHierarchy();
}

void SettingsScreen::Show(bool panelShown) {
    for (const auto& h : hideOnOpen)
        if (platform::SceneObject* o = h.get()) o->SetActive(!panelShown);
    if (SettingsUI* ui = panel.get()) ui->object().SetActive(panelShown);
}

} // namespace Snippets::Settings
