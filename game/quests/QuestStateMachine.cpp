/*
 * Runs the quest panel as a loop of four states, and at game start deals with the tutorial and the
 * first-launch reports. Awake shares the panel's parts with the states and wires the transitions;
 * StartNewQuest fills the one waiting slot and wakes the component; Update ticks the machine,
 * announces a completed quest and sleeps again once nothing is left to show. The quest passes from
 * the slot to the states inside the first transition's condition. OnInit works apart from this
 * loop, on the player record.
 */
#include "game/quests/QuestStateMachine.h"

#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/SDKEventManager.h"
#include "game/quests/ITutorialBegin.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PreferenceTransaction.h"
#include "platform/tween/TweenService.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"

namespace game {

namespace {
constexpr float kFirstLaunchDelay = 3.f; // seconds after start
constexpr const char* kFirstLaunchEvent = "first_game_launch";
constexpr const char* kTutorialStartedEvent = "tutorial_started "; // the blank is sent too

using StateMachine::Conditions::FuncCondition;

void Connect(StateMachine::State& from, StateMachine::State& to, std::function<bool()> when) {
    from.AddTransition(std::make_shared<StateMachine::StateTransition>(
        to, std::make_shared<FuncCondition>(std::move(when))));
}
} // namespace

void QuestStateMachine::Awake() {
    // The states took a reference to parts_ when they were constructed, so filling it here reaches
    // them without another call; it must be done before a tick enters a state that reads it.
    parts_ = {&questUI, &questUIAnimationConfiguration,
              engine().GetService<platform::TweenService>(), &object(), &engine()};
    InitializeStateMachine();
}

void QuestStateMachine::InitializeStateMachine() {
    // This condition has a side effect: returning true empties the slot, so it must not be tested
    // just to peek. The quest is handed over here because the enable state's OnStateEnter uses it
    // without a null check.
    Connect(questStateIdle_, questEnableState_, [this] {
        Quest* quest = nextQuest.get();
        if (!quest) return false;
        questEnableState_.SetQuest(quest);
        questDisableState_.SetQuest(quest);
        questActiveState_.SetQuest(quest);
        onShow_ = quest;
        nextQuest = {};
        return true;
    });
    Connect(questEnableState_, questActiveState_,
            [this] { return questEnableState_.IsReadyToLeave; });
    Connect(questActiveState_, questDisableState_,
            [this] { return questActiveState_.IsReadyToLeave(); });
    Connect(questDisableState_, questStateIdle_,
            [this] { return questDisableState_.IsReadyToLeave; });
    stateMachine_ = std::make_unique<StateMachine::StateMachine>(questStateIdle_);
}

// A null quest clears the slot; the component wakes and, if idle, sleeps again at its next Update.
void QuestStateMachine::StartNewQuest(Quest* quest) {
    if (quest) quest->Bind(engine());
    nextQuest = platform::AssetRef<Quest>(quest);
    SetSleeping(false);
}

void QuestStateMachine::Update() {
    // Sampled before the tick, so the event is raised only in the frame that enters disable and
    // not again during the shake.
    const bool wasDisable = &CurrentState() == &questDisableState_;
    stateMachine_->Tick();
    // The disable state is entered exactly when the quest on show is complete.
    if (!wasDisable && &CurrentState() == &questDisableState_ && onShow_)
        OnQuestCompleted.Invoke(*onShow_);
    if (IsIdle() && !nextQuest) SetSleeping(true); // StartNewQuest wakes it
}

const char* QuestStateMachine::StateName() const {
    const StateMachine::State* s = &CurrentState();
    if (s == &questEnableState_) return "enable";
    if (s == &questActiveState_) return "active";
    if (s == &questDisableState_) return "disable";
    return "idle";
}

void QuestStateMachine::OnInit() {
    Corvane::PlayerData* record = player.get();
    if (record) {
        std::vector<ITutorialBegin*> tutorials;
        scene().FindComponents(tutorials);
        // A finished tutorial is not begun, but what its steps left in the town is
        // set up again.
        if (!tutorials.empty()) {
            if (!record->isTutorialFinish)
                tutorials.front()->Begin();
            else
                tutorials.front()->RestoreCompleted();
        }
    }
    StartRoutine(Cooldown(record));
}

platform::Routine QuestStateMachine::Cooldown(Corvane::PlayerData* record) {
    PellmarkHelper::Instance(engine()).LevelStart(record ? record->level : 1);
    co_await platform::WaitSeconds{kFirstLaunchDelay};
    // Despite its name the flag turns true once this step is done, so a record holding true stops
    // here. So does a game without a record, after reporting level 1 above.
    if (!record || record->isFirstLaunch) co_return;
    // The pair and the flag that says it was sent are committed together, so a
    // stop never sends the pair twice nor loses it.
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    platform::PreferenceTransaction transaction(engine().GetService<platform::PreferenceStore>());
    if (SDKEventManager* events = SDKEventManager::Instance(engine())) {
        events->SendMessage(kFirstLaunchEvent);
        events->SendMessage(kTutorialStartedEvent);
    } else {
        engine().log().Error("QuestStateMachine on '{}': the scene has no SDKEventManager; the "
                             "first-launch events are not sent",
                             object().Path());
    }
    // Set before SaveGame so that the saved record carries the mark.
    record->isFirstLaunch = true;
    if (bootstrap) bootstrap->SaveGame();
    (void)transaction.Commit(); // a failure is on the log, and neither was kept
}

} // namespace game
