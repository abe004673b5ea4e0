/*
 * Turns a button's click into a request to open a web address; the listener captures this
 * component, so it is removed again on destruction.
 */
#include "snippets/settings/OpenURLButtonComponent.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Snippets::Settings {

UrlOpenOutcome OpenURLButtonComponent::Open() {
    return OpenWebAddress(engine(), _url);
}

void OpenURLButtonComponent::Awake() {
    auto* button = object().GetComponent<platform::Button>();
    if (!button) {
        engine().log().Error("OpenURLButtonComponent: \"{}\" has no Button to open {:?} from",
                             object().name(), _url);
        return;
    }
    // A handle, not a pointer: if the button is destroyed first, OnDestroy gets null and skips the
    // removal.
    button_ = button->handleAs<platform::Button>();
    listener_ = button->AddListener([this] { (void)Open(); });
}

void OpenURLButtonComponent::OnDestroy() {
    if (platform::Button* b = button_.get()) b->RemoveListener(listener_);
}

} // namespace Snippets::Settings
