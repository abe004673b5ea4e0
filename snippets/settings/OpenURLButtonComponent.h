#pragma once
// OpenURLButtonComponent: a button that opens a web page, the address a value of
// the scene. It sits on the button's object and binds its click when it wakes;
// a click asks the run's UrlOpener (see there: web addresses only, never through
// a shell, logged only in runs that open no browser).

#include "snippets/settings/UrlOpener.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>

namespace platform {
class Button;
}

namespace Snippets::Settings {

class OpenURLButtonComponent : public platform::Component {
public:
    // --- Designer fields.
    std::string _url; // the page to open: an http:// or https:// address

    // Opens `_url` as a click does; what the request came to.
    UrlOpenOutcome Open();

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Handle<platform::Button> button_;
    platform::SubscriptionId listener_;
};

} // namespace Snippets::Settings
