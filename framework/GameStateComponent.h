#pragma once
// GameStateComponent: stands for one game state in the scene. The state's systems
// are the system components on its own object and below it, depth first: an
// object that is not active is skipped with everything below it, a system that is
// switched off is passed over (IsActiveSystem, the rule Bootstrap registers by),
// and an object with several systems contributes only its first active one.

#include "framework/GameState.h"
#include "framework/GameStateID.h"

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane {

class GameStateComponent : public platform::Component {
public:
    // --- Designer fields.
    GameStateID id = GameStateID::Loading;
    // When true, the states below run with this one (composite state).
    bool useAdditionalStates = false;
    std::vector<GameStateID> additionalStatesInTheBegining; // run before this state's systems
    std::vector<GameStateID> additionalStatesInTheEnd;      // run after them
    // DEBUG: the class names of the state's systems in dispatch order, filled
    // when the state is built.
    std::vector<std::string> systemNames;

    GameStateID ID() const { return id; }
    bool UseAdditionalStates() const { return useAdditionalStates; }
    const std::vector<GameStateID>& AdditionalStatesInTheBegining() const {
        return additionalStatesInTheBegining;
    }
    const std::vector<GameStateID>& AdditionalStatesInTheEnd() const {
        return additionalStatesInTheEnd;
    }

    // Builds a new state from the systems found now; keeps and returns it.
    std::shared_ptr<GameState> CreateState();
    // The state built last, building it first if there is none.
    std::shared_ptr<GameState> GetState();

    static void GetSystemsRecursively(std::vector<GameSystem*>& list, platform::SceneObject& node);

private:
    std::shared_ptr<GameState> state;
};

} // namespace Corvane
