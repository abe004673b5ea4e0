/*
 * Builds the game states of a scene and wires them to the state machine and to Bootstrap's events.
 * Process creates a state from each component found, registers them all, then links the composite
 * ones and finally passes on the launch list. The order matters, because joining looks states up
 * by id in the machine.
 */
#include "framework/GameStateInstaller.h"

#include "platform/core/Engine.h"

namespace Corvane {

bool GameStateInstaller::Process(Bootstrap& bootstrap) {
    // 1. Launch list.
    std::vector<GameStateID> launch = useArray ? gameStatesOrder : std::vector{firstGameState};

    // 2. One state per component; two components of one id are a scene error.
    std::vector<GameStateComponent*> components;
    scene().FindComponents<GameStateComponent>(components);
    std::vector<std::shared_ptr<GameState>> states;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Compares with the earlier components only, so each pair is checked once, and before this
        // component builds its state.
        for (std::size_t j = 0; j < i; ++j)
            if (components[j]->ID() == components[i]->ID()) {
                engine().log().Error("GameStateInstaller: two state components with id {} ('{}' "
                                     "and '{}')",
                                     components[i]->ID(), components[j]->object().Path(),
                                     components[i]->object().Path());
                return false;
            }
        states.push_back(components[i]->CreateState());
    }

    // 3.-4.
    InitializeFSM(bootstrap, components, states);
    // Runs after all states are registered, so a state may join one whose component comes later in
    // the list.
    if (!HandleSharedStates(components)) return false;

    // 5.
    bootstrap.SetLaunch(std::move(launch), fsm);
    return true;
}

void GameStateInstaller::InitializeFSM(Bootstrap& bootstrap,
                                       const std::vector<GameStateComponent*>& components,
                                       const std::vector<std::shared_ptr<GameState>>& states) {
    fsm = std::make_shared<GameStateMachine>();
    // Components and states are parallel lists: states[i] was built from components[i].
    for (std::size_t i = 0; i < components.size(); ++i) {
        fsm->AddState(components[i]->ID(), states[i]);
        SubscribeStateToEvents(bootstrap, *states[i]);
    }
}

bool GameStateInstaller::HandleSharedStates(const std::vector<GameStateComponent*>& components) {
    for (GameStateComponent* c : components) {
        if (!c->UseAdditionalStates()) continue;
        GameState* state = fsm->GetState(c->ID());
        std::vector<GameState*> begin, end;
        // The same lookup serves both lists. The ids keep their designer order, which becomes the
        // order in which the joined states run.
        for (auto [ids, out] : {std::pair{&c->AdditionalStatesInTheBegining(), &begin},
                                std::pair{&c->AdditionalStatesInTheEnd(), &end}})
            for (GameStateID id : *ids) {
                GameState* joined = fsm->GetState(id);
                if (!joined) {
                    engine().log().Error("GameStateInstaller: state {} on '{}' joins state {}, "
                                         "which has no state component",
                                         c->ID(), c->object().Path(), id);
                    return false;
                }
                out->push_back(joined);
            }
        state->JoinStates(begin, end);
    }
    return true;
}

void GameStateInstaller::SubscribeStateToEvents(Bootstrap& bootstrap, GameState& state) {
    GameState* s = &state; // owned by fsm, which Bootstrap keeps with its events
    // Each state subscribes to the same two events, so a change of state reaches them all and the
    // id lets each one pick out its own.
    fsm->OnStateEnter.Subscribe([s](GameStateID id) { s->EnterState(id); });
    fsm->OnStateExit.Subscribe([s](GameStateID id) { s->ExitState(id); });
    bootstrap.GameStartEvent.Subscribe([s] { s->GameStart(); });
    bootstrap.GameEndEvent.Subscribe([s] { s->GameEnd(); });
}

} // namespace Corvane
