/*
 * Registers the settings components under the names scene data uses, tying each field name to a
 * member pointer. Only the designer fields are listed; listeners, the panel's data and the bound
 * close button are set up at run time.
 */
#include "snippets/settings/SettingsRegistration.h"

#include "snippets/settings/OpenURLButtonComponent.h"
#include "snippets/settings/SettingsScreen.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace Snippets::Settings {

// The strings are the contract with scene files: changing one means changing the scenes that use
// it, while a member can be renamed without touching them.
void RegisterSettingsComponents(platform::ComponentRegistry& registry) {
    registry.Add<SettingsUI>("SettingsUI")
        .Field("_soundEnabledSprite", &SettingsUI::_soundEnabledSprite)
        .Field("_soundDisabledSprite", &SettingsUI::_soundDisabledSprite)
        .Field("_hapticEnabledSprite", &SettingsUI::_hapticEnabledSprite)
        .Field("_hapticDisabledSprite", &SettingsUI::_hapticDisabledSprite)
        .Field("_soundButton", &SettingsUI::_soundButton)
        .Field("_hapticButton", &SettingsUI::_hapticButton)
        .Field("_closeButton", &SettingsUI::_closeButton);
    registry.Add<OpenURLButtonComponent>("OpenURLButtonComponent")
        .Field("_url", &OpenURLButtonComponent::_url);
    registry.Add<SettingsScreen>("SettingsScreen")
        .Field("openButton", &SettingsScreen::openButton)
        .Field("panel", &SettingsScreen::panel)
        .Field("hideOnOpen", &SettingsScreen::hideOnOpen);
}

} // namespace Snippets::Settings
