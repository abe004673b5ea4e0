#pragma once
// GameStateInstaller (order 1): builds one game state per live GameStateComponent,
// the state processor that holds them, joins the composite states and hands the
// launch states to Bootstrap.

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/Installer.h"

#include <memory>
#include <vector>

namespace Corvane {

class GameStateInstaller : public Installer {
public:
    // --- Designer fields.
    bool useArray = false;
    GameStateID firstGameState = GameStateID::Loading; // the launch state unless useArray
    std::vector<GameStateID> gameStatesOrder;          // the launch states when useArray

    int Order() const override { return 1; }
    bool Process(Bootstrap& bootstrap) override;

    std::shared_ptr<GameStateMachine> fsm;

private:
    void InitializeFSM(Bootstrap& bootstrap, const std::vector<GameStateComponent*>& components,
                       const std::vector<std::shared_ptr<GameState>>& states);
    bool HandleSharedStates(const std::vector<GameStateComponent*>& components);
    void SubscribeStateToEvents(Bootstrap& bootstrap, GameState& state);
};

} // namespace Corvane
