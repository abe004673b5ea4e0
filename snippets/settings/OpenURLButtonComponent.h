#pragma once
// OpenURLButtonComponent: a button that opens a web page, the address a value of
// the scene. It sits on the button's object and binds its click when it wakes;
// a click asks the run's UrlOpener (see there: web addresses only, never through
// a shell, logged only in runs that open no browser). When the page cannot be
// opened (no opener, an opener that failed, a run that opens none) `_message`
// shows `_failedText` for `_messageSeconds`, so the click is never lost silently.

#include "snippets/settings/UrlOpener.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace Snippets::Settings {

class OpenURLButtonComponent : public platform::Component {
public:
    // --- Designer fields.
    std::string _url;                          // the page to open: an http:// or https:// address
    platform::Handle<platform::Text> _message; // a label on screen, hidden until needed
    std::string _failedText;
    float _messageSeconds = 0.f;

    // Opens `_url` as a click does; what the request came to.
    UrlOpenOutcome Open();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowFailure();
    platform::Routine HideMessageLater();

    platform::Handle<platform::Button> button_;
    platform::SubscriptionId listener_;
    UrlOpener* opener_ = nullptr;
    platform::SubscriptionId failedListener_;
};

} // namespace Snippets::Settings
