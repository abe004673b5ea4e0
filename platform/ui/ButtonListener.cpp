/*
 * Keeps at most one click listener on a button, remembering button and subscription id together so
 * removal reaches the right one.
 */
#include "platform/ui/ButtonListener.h"

#include "platform/ui/Button.h"

#include <utility>

namespace platform {

void ButtonListener::Listen(const Handle<Button>& button, std::function<void()> onClick) {
    // Runs before the empty check, so an empty handle still ends the earlier listening.
    Stop();
    Button* target = button.get();
    if (!target) return;
    button_ = button;
    id_ = target->AddListener(std::move(onClick));
}

void ButtonListener::Stop() {
    if (Button* target = button_.get()) target->RemoveListener(id_);
    button_ = {};
    id_ = {};
}

bool ButtonListener::listening() const {
    const Button* target = button_.get();
    return target && target->HasListener(id_);
}

} // namespace platform
