#pragma once
// UIManager: finds the scene's screens when it starts (before Bootstrap, which
// runs at order 500), registers the subclass screens by class, hands them to
// Bootstrap for injection, closes every screen on each state exit and opens the
// screens listed for each entered state.
//
// Start, in this order: every live UIScreen into uiScreens (scene order); those
// of a class derived from UIScreen into the by-class registry (two of one class
// stop this start with an error); each registered screen is appended to
// Bootstrap's itemsToInject and its Subscribe() runs; the state events are
// subscribed; every screen is closed.
//
// The registries belong to this component (reach it with UIManager::Of(engine));
// a new scene's manager builds its own.

#include "framework/GameStateID.h"
#include "framework/UIScreen.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <typeindex>
#include <utility>
#include <vector>

namespace Corvane {

class UIManager : public platform::Component {
public:
    // The live manager of `engine`'s scene, or nullptr.
    static UIManager* Of(platform::Engine& engine);

    void OpenScreen(std::type_index type);
    void CloseScreen(std::type_index type);
    // The screen registered under exactly class T; nullptr when none is.
    template <class T> T* GetUIScreen() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    void CloseAllScreens();
    void TryOpenScreenWithState(GameStateID id);

    const std::vector<platform::Handle<UIScreen>>& uiScreens() const { return uiScreens_; }

    void Awake() override;
    void Start() override;

private:
    UIScreen* Find(std::type_index type) const;

    std::vector<platform::Handle<UIScreen>> uiScreens_;
    std::vector<std::pair<std::type_index, platform::Handle<UIScreen>>> uiScreensByType_;
};

} // namespace Corvane
