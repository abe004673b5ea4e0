#pragma once
// UIScreen: a panel that opens and closes with the game state (see UIManager).
// Opening hides some objects and shows the panel; closing shows others and hides
// the panel.

#include "framework/GameStateID.h"
#include "framework/IInjectable.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <bitset>
#include <vector>

namespace Corvane {

class IUIScreen {
public:
    virtual ~IUIScreen() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class UIScreen : public platform::Component, public IUIScreen, public IInjectable {
public:
    // --- Designer fields.
    bool shouldOpenWithState = false; // off: never opens by itself on a state change
    bool getScreenFromChild = true;   // the panel is the first child object, else `screen`
    platform::Handle<platform::SceneObject> screen;
    std::vector<GameStateID> statesToOpenWith;
    std::vector<platform::Handle<platform::SceneObject>> elementsToHideOnOpen;
    std::vector<platform::Handle<platform::SceneObject>> elementsToShowOnHide;

    // Deactivates elementsToHideOnOpen, then activates the panel.
    virtual void Open() override;
    // Activates elementsToShowOnHide, then deactivates the panel.
    virtual void Close() override;
    // Hook for derived screens, run when the UI manager registers them.
    virtual void Subscribe() {}
    void TryOpenWithState(GameStateID id);

    void Awake() override;

    bool isOpen() const;

private:
    std::bitset<8> statesMap; // built from statesToOpenWith at wake-up
};

} // namespace Corvane
