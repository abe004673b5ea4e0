#pragma once
// QuestStateMachine: the quest flow. It shows the current quest in the quest
// panel and pays its reward when it is done, holding at most one quest waiting
// (StartNewQuest; a second call before the first was taken replaces it) and one
// on show. The tutorial script decides which quest comes next.
//
//   idle    -> enable   a quest waits: the transition's condition hands it to the
//                       enable, disable and active states (in that order) and
//                       clears the waiting slot
//   enable  -> active   the fly-in is done (1.2 s in all)
//   active  -> disable  the quest is complete
//   disable -> idle     the shake is done (0.7 s); leaving disable pays the
//                       reward (once per quest shown) and hides the panel
//
// Each frame the machine first tests the current state's transition; a frame in
// which one fires ticks no state, so in the frame the quest is found complete
// the panel keeps the previous frame's line and bar. The machine is ticked by
// this component's own per-frame callback (not the framework's OnUpdate), and
// the component sleeps while idle with nothing waiting: idle costs nothing.
//
// At the game's start (OnInit): unless the tutorial is finished, the scene's
// tutorial (ITutorialBegin) begins; then the first-launch routine reports the
// start of the player's progression level and, 3 s later, once per player
// record, sends "first_game_launch" and "tutorial_started " (with its trailing
// blank), marks the record and saves it.

#include "game/quests/Quest.h"
#include "game/quests/QuestStates.h"
#include "game/quests/QuestUI.h"

#include "framework/GameSystem.h"

#include "platform/core/Event.h"
#include "platform/scene/AssetRef.h"
#include "statemachine/StateMachine.h"

#include <memory>

namespace game {

class QuestStateMachine : public Corvane::GameSystemOf<QuestStateMachine> {
public:
    // --- Designer fields.
    QuestUIAnimationConfiguration questUIAnimationConfiguration;
    QuestUI questUI;

    // --- Run-time state.
    platform::AssetRef<Quest> nextQuest; // waiting to be shown; empty when none waits

    // Queues `quest` (replacing one that waits) and binds it to this scene's engine.
    void StartNewQuest(Quest* quest);
    // Raised in the frame a quest on show is found complete (the panel starts
    // its shake; the reward follows when the shake is done).
    platform::Event<Quest&> OnQuestCompleted;

    // The states, for read-outs.
    const StateMachine::State& CurrentState() const { return stateMachine_->CurrentState(); }
    bool IsIdle() const { return &CurrentState() == &questStateIdle_; }
    // The quest the panel serves now (the last taken); nullptr before the first.
    Quest* QuestOnShow() const { return onShow_; }
    const char* StateName() const;

    // --- Framework and engine callbacks.
    void OnInit() override;
    void Awake() override;
    void Update() override;

private:
    void InitializeStateMachine();
    platform::Routine Cooldown(Corvane::PlayerData* record);

    QuestPanelParts parts_;
    QuestStateIdleState questStateIdle_;
    QuestEnableState questEnableState_{parts_};
    QuestDisableState questDisableState_{parts_};
    QuestActiveState questActiveState_{parts_};
    std::unique_ptr<StateMachine::StateMachine> stateMachine_;
    Quest* onShow_ = nullptr;
};

} // namespace game
