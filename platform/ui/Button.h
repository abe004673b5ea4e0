#pragma once
// Button: runs its click listeners when it is clicked while live and interactable.
//
// Listeners run in the order they were added. Adding or removing listeners from
// inside a listener is safe: one added during a click first runs at the next
// click; one removed during a click is not called after its removal.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace platform {

enum class ClickOutcome {
    Clicked,
    NoSuchObject,    // no object at the path
    NoButton,        // the object has no Button
    NotActive,       // the object is not active in the scene or the button is disabled
    NotInteractable, // the button's interactable flag is off
};

struct ClickResult {
    ClickOutcome outcome = ClickOutcome::Clicked;
    std::string message; // empty when clicked; otherwise names the path and the reason

    bool clicked() const { return outcome == ClickOutcome::Clicked; }
};

class Button : public Component {
public:
    // --- Designer fields.
    bool interactable = true;

    // --- Listeners.
    SubscriptionId AddListener(std::function<void()> listener) {
        return onClick_.Subscribe(std::move(listener));
    }
    // False when the listener was not (or no longer) added.
    bool RemoveListener(SubscriptionId id) { return onClick_.Unsubscribe(id); }
    void RemoveAllListeners() { onClick_.UnsubscribeAll(); }
    bool HasListener(SubscriptionId id) const { return onClick_.IsSubscribed(id); }
    std::size_t listenerCount() const { return onClick_.subscriberCount(); }

    // A click (by the pointer, the headless driver or a test). Runs the listeners
    // when the button is live and interactable; otherwise says why it did not.
    ClickResult Click();

private:
    Event<> onClick_;
};

} // namespace platform
