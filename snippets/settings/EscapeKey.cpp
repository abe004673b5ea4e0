/*
 * Turns an Escape key press into one call of Press, which walks the panels in list order, deals
 * with the first that shows and stops there, turning to the settings screen only when none does.
 */
#include "snippets/settings/EscapeKey.h"

#include "snippets/settings/SettingsScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Snippets::Settings {

void EscapeKey::Awake() {
    input_ = engine().GetService<platform::Input>();
}

void EscapeKey::Update() {
    if (input_ && input_->GetKeyDown(platform::KeyCode::Escape)) (void)Press();
}

bool EscapeKey::Press() {
    for (const EscapePanel& entry : panels) {
        platform::SceneObject* panel = entry.panel.get();
        if (!panel || !panel->activeInHierarchy()) continue;
        platform::Button* close = entry.close.get();
        // When the click is not taken, control falls through to SetActive(false), so a panel with
        // a missing, hidden or disabled close button still closes.
        if (close && close->object().activeInHierarchy() && close->interactable &&
            close->Click().clicked())
            return true;
        panel->SetActive(false);
        return true;
    }
    SettingsScreen* screen = settings.get();
    if (!screen || screen->isOpen()) return false;
    const platform::Button* open = screen->openButton.get();
    if (open && !open->object().activeInHierarchy()) return false;
    screen->Open();
    return true;
}

} // namespace Snippets::Settings
