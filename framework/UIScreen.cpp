/*
 * Shows and hides one screen object along with the elements listed for each change. Awake prepares
 * what the other methods read: the screen handle, when it comes from a child, and the set of
 * states tested by TryOpenWithState.
 */
#include "framework/UIScreen.h"

#include "platform/core/Engine.h"

namespace Corvane {

void UIScreen::Awake() {
    if (getScreenFromChild) {
        if (transform().childCount() == 0)
            engine().log().Error("UIScreen on '{}': getScreenFromChild is set but the object has "
                                 "no child",
                                 object().Path());
        else
            screen = transform().GetChild(0).object().handle();
    }
    statesMap.reset();
    for (GameStateID id : statesToOpenWith) {
        const auto i = static_cast<std::size_t>(id);
        // An id outside the map is skipped; a negative one becomes a huge size_t and fails the
        // same test.
        if (i < statesMap.size()) statesMap.set(i);
    }
}

void UIScreen::Open() {
    for (const auto& h : elementsToHideOnOpen)
        if (auto* o = h.get()) o->SetActive(false);
    // Shown last, so an object that is also in the hide list ends up active.
    if (auto* o = screen.get()) o->SetActive(true);
}

void UIScreen::Close() {
    for (const auto& h : elementsToShowOnHide)
        if (auto* o = h.get()) o->SetActive(true);
    if (auto* o = screen.get()) o->SetActive(false);
}

void UIScreen::TryOpenWithState(GameStateID id) {
    const auto i = static_cast<std::size_t>(id);
    if (shouldOpenWithState && i < statesMap.size() && statesMap.test(i)) Open();
}

bool UIScreen::isOpen() const {
    const auto* o = screen.get();
    return o && o->activeSelf();
}

} // namespace Corvane
