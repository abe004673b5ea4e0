#pragma once
// ButtonListener: one click listener kept on a button for a while (while a
// component is live, while a game state is active). Listen adds it to the
// button the handle names at that moment; Stop removes it from that same
// button, if it still exists, even when the designer field has since been
// pointed elsewhere. An empty handle listens to nothing.
//
// Not copyable: the listener belongs to the one owner that bound it. The owner
// calls Stop before it goes away; a destroyed button simply drops its listeners.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <functional>

namespace platform {

class Button;

class ButtonListener {
public:
    ButtonListener() = default;
    ButtonListener(const ButtonListener&) = delete;
    ButtonListener& operator=(const ButtonListener&) = delete;

    // Stops any earlier listener, then adds `onClick` to `button` (nothing when
    // the handle reads empty).
    void Listen(const Handle<Button>& button, std::function<void()> onClick);
    // Removes the listener; nothing when there is none.
    void Stop();
    // A listener is on a button that still exists.
    bool listening() const;

private:
    Handle<Button> button_;
    SubscriptionId id_;
};

} // namespace platform
