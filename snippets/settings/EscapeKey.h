#pragma once
// EscapeKey: what the Escape key does on the game screen. It closes the top
// panel that shows, the first of `panels` (listed top first) whose object is
// active: by a click on its close button when it has one that can be pressed,
// so the panel's owner closes it as the button would, else by switching the
// object off. With no panel showing it opens the settings, when their open
// button is on screen (Escape does what a click on it would).
//
// The key is read once a frame; nothing else runs per frame.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class Button;
class Input;
class SceneObject;
} // namespace platform

namespace Snippets::Settings {

class SettingsScreen;

// A panel Escape can close.
struct EscapePanel {
    platform::Handle<platform::SceneObject> panel;
    platform::Handle<platform::Button> close; // may be left out
};

class EscapeKey : public platform::Component {
public:
    // --- Designer fields.
    std::vector<EscapePanel> panels; // top first
    platform::Handle<SettingsScreen> settings;

    // What one press does; true when it closed or opened something.
    bool Press();

    void Awake() override;
    void Update() override;

private:
    platform::Input* input_ = nullptr;
};

} // namespace Snippets::Settings
