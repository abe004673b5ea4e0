/*
 * Decides whether a click reaches the listeners, and otherwise returns a reason with the object's
 * path.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"

namespace platform {

ClickResult Button::Click() {
    // Tested first, so a button that is both off and not interactable reports NotActive.
    if (!isLive())
        return {ClickOutcome::NotActive,
                "button '" + object().Path() + "' is not active (its object or the button is off)"};
    if (!interactable)
        return {ClickOutcome::NotInteractable,
                "button '" + object().Path() + "' is not interactable"};
    onClick_.Invoke();
    return {};
}

} // namespace platform
