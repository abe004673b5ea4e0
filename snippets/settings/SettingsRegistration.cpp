/*
 * Ties the names used in scene files to the members of the settings components. Each Add call
 * names a type, and the Field calls chained to it pair a string with a pointer to member. The
 * strings are separate from the C++ names, so a member can be renamed without touching scene files
 * as long as its string stays.
 */
#include "snippets/settings/SettingsRegistration.h"

#include "snippets/settings/EscapeKey.h"
#include "snippets/settings/OpenURLButtonComponent.h"
#include "snippets/settings/SettingsScreen.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Snippets::Settings {

void RegisterSettingsComponents(platform::ComponentRegistry& registry) {
    registry.Add<SettingsUI>("SettingsUI")
        .Field("_soundEnabledSprite", &SettingsUI::_soundEnabledSprite)
        .Field("_soundDisabledSprite", &SettingsUI::_soundDisabledSprite)
        .Field("_hapticEnabledSprite", &SettingsUI::_hapticEnabledSprite)
        .Field("_hapticDisabledSprite", &SettingsUI::_hapticDisabledSprite)
        .Field("_soundButton", &SettingsUI::_soundButton)
        .Field("_hapticButton", &SettingsUI::_hapticButton)
        .Field("_closeButton", &SettingsUI::_closeButton)
        .Field("_soundStateText", &SettingsUI::_soundStateText)
        .Field("_hapticStateText", &SettingsUI::_hapticStateText)
        .Field("_onText", &SettingsUI::_onText)
        .Field("_offText", &SettingsUI::_offText);
    // The lower bound keeps out negative times, as HideMessageLater waits this many seconds before
    // it hides the label; 0 is allowed.
    registry.Add<OpenURLButtonComponent>("OpenURLButtonComponent")
        .Field("_url", &OpenURLButtonComponent::_url)
        .Field("_message", &OpenURLButtonComponent::_message)
        .Field("_failedText", &OpenURLButtonComponent::_failedText)
        .Field("_messageSeconds", &OpenURLButtonComponent::_messageSeconds, platform::AtLeast(0));
    // A plain struct, not a component, hence AddRecord. It is registered ahead of EscapeKey, whose
    // `panels` list is made of these records.
    registry.AddRecord<EscapePanel>("EscapePanel")
        .Field("panel", &EscapePanel::panel)
        .Field("close", &EscapePanel::close);
    registry.Add<EscapeKey>("EscapeKey")
        .Field("panels", &EscapeKey::panels)
        .Field("settings", &EscapeKey::settings);
    registry.Add<SettingsScreen>("SettingsScreen")
        .Field("openButton", &SettingsScreen::openButton)
        .Field("panel", &SettingsScreen::panel)
        .Field("hideOnOpen", &SettingsScreen::hideOnOpen);
}

} // namespace Snippets::Settings
