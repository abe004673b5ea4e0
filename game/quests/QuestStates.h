#pragma once
// The four states of the quest panel (see QuestStateMachine.h for the flow).
// Each holds the panel's parts, which its owner keeps, and the quest it serves.
//
//   idle     nothing on show
//   enable   the panel switched on and filled, flying in: the icon's scale
//            shakes (0.3 s), the panel starts at StartScale on StartPosition and,
//            after 0.6 s of unscaled time, moves to EndPosition while it scales to
//            1 (0.6 s); then IsReadyToLeave
//   active   the progress line and bar refreshed every frame it is ticked; ready
//            to leave when the quest is complete
//   disable  the quest's QuestCompleted, then the panel's scale shakes (0.7 s);
//            then IsReadyToLeave. Leaving it pays the reward and switches the
//            panel off.
//
// Tweens made here are bound to the owner's object, so they stop with it.

#include "game/quests/QuestUI.h"

#include "statemachine/State.h"

namespace platform {
class Engine;
class SceneObject;
class TweenService;
} // namespace platform

namespace game {

class Quest;

// What the states share: the panel's parts and where tweens and the reward go.
struct QuestPanelParts {
    const QuestUI* ui = nullptr;
    const QuestUIAnimationConfiguration* animation = nullptr;
    platform::TweenService* tweens = nullptr;
    platform::SceneObject* owner = nullptr; // the tweens are bound to it
    platform::Engine* engine = nullptr;     // its Bootstrap's counters take the reward
};

class QuestStateIdleState : public StateMachine::State {};

class QuestEnableState : public StateMachine::State {
public:
    explicit QuestEnableState(const QuestPanelParts& parts) : parts_(parts) {}
    void SetQuest(Quest* quest) { quest_ = quest; }
    bool IsReadyToLeave = false;

    void OnStateEnter() override;
    void OnStateExit() override { IsReadyToLeave = false; }

private:
    const QuestPanelParts& parts_;
    Quest* quest_ = nullptr;
};

class QuestActiveState : public StateMachine::State {
public:
    explicit QuestActiveState(const QuestPanelParts& parts) : parts_(parts) {}
    void SetQuest(Quest* quest) { quest_ = quest; }
    bool IsReadyToLeave() const;

    void Tick() override;

private:
    const QuestPanelParts& parts_;
    Quest* quest_ = nullptr;
};

class QuestDisableState : public StateMachine::State {
public:
    explicit QuestDisableState(const QuestPanelParts& parts) : parts_(parts) {}
    void SetQuest(Quest* quest) { currentQuest_ = quest; }
    bool IsReadyToLeave = false;

    void OnStateEnter() override;
    void OnStateExit() override;

private:
    const QuestPanelParts& parts_;
    Quest* currentQuest_ = nullptr;
};

// Writes the quest's progress line and bar into the panel; the line only when
// its text changed.
void ShowProgress(const QuestUI& ui, const Quest& quest);

} // namespace game
