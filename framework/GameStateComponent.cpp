/*
 * Turns the scene objects under a state component into a GameState. The walk collects systems
 * parent before child, and that order becomes both the state's dispatch order and the order of the
 * debug names.
 */
#include "framework/GameStateComponent.h"

#include "framework/TypeName.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace Corvane {

void GameStateComponent::GetSystemsRecursively(std::vector<GameSystem*>& list,
                                               platform::SceneObject& node) {
    if (!node.activeInHierarchy()) return;
    // The break ends only the search through this object's components; its children are still
    // visited below, whether or not a system was found here.
    for (const auto& component : node.components()) {
        auto* system = dynamic_cast<GameSystem*>(component.get());
        if (system && IsActiveSystem(*system)) {
            list.push_back(system);
            break;
        }
    }
    const platform::Transform& t = node.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        GetSystemsRecursively(list, t.GetChild(i).object());
}

std::shared_ptr<GameState> GameStateComponent::CreateState() {
    std::vector<GameSystem*> systems;
    GetSystemsRecursively(systems, object());
    // Replaces the state kept so far, so GetState returns the new one from here on.
    state = std::make_shared<GameState>(id, systems, engine().mainThread());
    systemNames.clear();
    for (GameSystem* s : systems)
        systemNames.push_back(ClassNameOf(*s));
    return state;
}

std::shared_ptr<GameState> GameStateComponent::GetState() {
    if (!state) CreateState();
    return state;
}

} // namespace Corvane
