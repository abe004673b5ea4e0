#include "snippets/settings/OpenURLButtonComponent.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Snippets::Settings {

UrlOpenOutcome OpenURLButtonComponent::Open() {
    const UrlOpenOutcome outcome = OpenWebAddress(engine(), _url);
    // A failure to start is told by the opener's event (shown there), so that
    // a failure found later, when the opener ends, shows the same way.
    if (outcome == UrlOpenOutcome::Refused || outcome == UrlOpenOutcome::Logged ||
        (outcome == UrlOpenOutcome::Failed && !opener_))
        ShowFailure();
    return outcome;
}

void OpenURLButtonComponent::Awake() {
    if (platform::SceneObject* label = _message ? &_message->object() : nullptr)
        label->SetActive(false);
    opener_ = engine().GetService<UrlOpener>();
    if (opener_)
        failedListener_ = opener_->OpenFailed.Subscribe([this](std::string_view address) {
            if (address == _url) ShowFailure();
        });
    auto* button = object().GetComponent<platform::Button>();
    if (!button) {
        engine().log().Error("OpenURLButtonComponent: \"{}\" has no Button to open {:?} from",
                             object().name(), _url);
        return;
    }
    button_ = button->handleAs<platform::Button>();
    listener_ = button->AddListener([this] { (void)Open(); });
}

void OpenURLButtonComponent::ShowFailure() {
    platform::Text* label = _message.get();
    if (!label || !isLive()) return;
    label->SetText(_failedText);
    label->object().SetActive(true);
    StopAllRoutines();
    StartRoutine(HideMessageLater());
}

platform::Routine OpenURLButtonComponent::HideMessageLater() {
    co_await platform::WaitSeconds{_messageSeconds};
    if (platform::Text* label = _message.get()) label->object().SetActive(false);
}

void OpenURLButtonComponent::OnDisable() {
    // A panel closed and opened again shows no old message.
    if (platform::Text* label = _message.get()) label->object().SetActive(false);
}

void OpenURLButtonComponent::OnDestroy() {
    if (platform::Button* b = button_.get()) b->RemoveListener(listener_);
    // The service outlives the scene's components, and so this subscription.
    if (opener_ && engine().GetService<UrlOpener>() == opener_)
        opener_->OpenFailed.Unsubscribe(failedListener_);
}

} // namespace Snippets::Settings
