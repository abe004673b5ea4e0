/*
 * Keeps the scene's screens in two lists and drives them from Bootstrap's state events. Start
 * fills the lists; opening or closing by class goes through Find, while state changes go over the
 * full list and let each screen decide whether to open. Both lists hold handles, and the open and
 * close calls skip those that no longer give a screen.
 */
#include "framework/UIManager.h"

#include "framework/Bootstrap.h"
#include "framework/InstanceRegistry.h"
#include "framework/TypeName.h"

namespace Corvane {

UIManager* UIManager::Of(platform::Engine& engine) {
    return InstanceRegistry::Of(engine).Get<UIManager>();
}

void UIManager::Awake() {
    InstanceRegistry::Of(engine()).Set<UIManager>(this);
}

void UIManager::Start() {
    // 1.
    std::vector<UIScreen*> found;
    scene().FindComponents<UIScreen>(found);
    uiScreens_.clear();
    uiScreensByType_.clear();
    for (UIScreen* s : found)
        uiScreens_.push_back(s->handleAs<UIScreen>());

    // 2.
    for (UIScreen* s : found) {
        const std::type_index type(typeid(*s));
        // A plain UIScreen can't be looked up by class, and several may exist; it still stays in
        // uiScreens_ and follows the state events.
        if (type == std::type_index(typeid(UIScreen))) continue;
        if (UIScreen* earlier = Find(type)) {
            engine().log().Error("UIManager: two screens of class {} ('{}' and '{}')",
                                 ClassNameOf(*s), earlier->object().Path(), s->object().Path());
            // Steps 3 to 5 are skipped: no injection, no Subscribe calls, no state events, and the
            // screens stay as they were.
            return;
        }
        uiScreensByType_.emplace_back(type, s->handleAs<UIScreen>());
    }

    // 3.-4.
    Bootstrap* bootstrap = Bootstrap::Instance(engine());
    if (!bootstrap)
        engine().log().Error("UIManager on '{}': the scene has no Bootstrap", object().Path());
    for (const auto& [type, h] : uiScreensByType_) {
        UIScreen* s = h.get();
        if (bootstrap) bootstrap->AddItemToInject(*s);
        s->Subscribe();
    }
    if (bootstrap) {
        // Captures a handle, not this, so an event raised after the manager is gone does nothing.
        bootstrap->StateEnterEvent.Subscribe([self = handleAs<UIManager>()](GameStateID id) {
            if (self) self->TryOpenScreenWithState(id);
        });
        bootstrap->StateExitEvent.Subscribe([self = handleAs<UIManager>()](GameStateID) {
            if (self) self->CloseAllScreens();
        });
    }

    // 5.
    CloseAllScreens();
}

UIScreen* UIManager::Find(std::type_index type) const {
    for (const auto& [t, h] : uiScreensByType_)
        if (t == type) return h.get();
    return nullptr;
}

void UIManager::OpenScreen(std::type_index type) {
    if (UIScreen* s = Find(type)) s->Open();
}

void UIManager::CloseScreen(std::type_index type) {
    if (UIScreen* s = Find(type)) s->Close();
}

void UIManager::CloseAllScreens() {
    for (const auto& h : uiScreens_)
        if (UIScreen* s = h.get()) s->Close();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
    for (const auto& h : uiScreens_)
        if (UIScreen* s = h.get()) s->TryOpenWithState(id);
}

} // namespace Corvane
