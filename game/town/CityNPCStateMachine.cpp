/*
 * Runs a townsperson's round: from home it walks to a chosen house, cheers and stays a while, or
 * walks to a free spot and plays one of three idle animations, then goes home again. Awake builds
 * the states and their transitions; afterwards Update and WakeUp both lead to Step, which advances
 * the shared clock, ticks the machine and looks for a house when none is chosen. Walking needs a
 * step every frame. In a timed state it can sleep instead and have the house manager wake it when
 * something is due, with a ticket number telling the current request from outdated ones.
 */
#include "game/town/CityNPCStateMachine.h"

#include "game/town/HouseNPCManager.h"

#include "framework/Bootstrap.h"

#include "statemachine/RandomStateTransition.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"
#include "statemachine/conditions/TemporaryCondition.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace game {

namespace {
using StateMachine::Conditions::FuncCondition;
using StateMachine::Conditions::TemporaryCondition;

// How long a townsperson that found no manager waits before asking again.
constexpr double kManagerRetry = 0.5; // seconds

void Go(StateMachine::State& from, StateMachine::State& to,
        std::shared_ptr<StateMachine::StateCondition> condition) {
    from.AddTransition(std::make_shared<StateMachine::StateTransition>(to, std::move(condition)));
}
} // namespace

void CityNPCStateMachine::Awake() {
    // Without either component no state machine is built, and its null pointer is what makes
    // OnEnable, OnDisable and Update do nothing later. If both are missing, the message names the
    // animator.
    if (!animator.get() || !navMeshAgent.get()) {
        engine().log().Error("CityNPCStateMachine on '{}': {} is not set; the townsperson stays "
                             "where it is",
                             object().Path(), animator.get() ? "navMeshAgent" : "animator");
        SetSleeping(true);
        return;
    }
    Build();
}

void CityNPCStateMachine::Build() {
    // The animation states keep a reference to this controller, so it must stay in place for as
    // long as they exist.
    characterAnimationController.emplace(animator.get());
    CharacterAnimationController& animation = *characterAnimationController;
    platform::TweenService* tweens = engine().GetService<platform::TweenService>();

    helperMoveBackHouse =
        std::make_unique<NpcMoveState>(navMeshAgent, animation, kStopDistance, tweens);
    helperMoveToTargetHouse =
        std::make_unique<NpcMoveState>(navMeshAgent, animation, kStopDistance, tweens);
    helperMoveToFreeState =
        std::make_unique<NpcMoveState>(navMeshAgent, animation, kStopDistance, tweens);
    // The ways home and to the free spot have fixed targets, set once here. The way to a visited
    // house gets its target in ChooseHouse.
    if (const HouseNPc* home = homePosition.get())
        helperMoveBackHouse->SetTarget(home->TargetHouse);
    helperMoveToFreeState->SetTarget(nearTransform);
    happyAnimation =
        std::make_unique<CharacterNPCAnimationState>(animation, CharacterAnimationType::Happy);
    nearHouseAnimation_1 =
        std::make_unique<CharacterNPCAnimationState>(animation, CharacterAnimationType::IdleOne);
    nearHouseAnimation_2 =
        std::make_unique<CharacterNPCAnimationState>(animation, CharacterAnimationType::IdleTwo);
    nearHouseAnimation_3 =
        std::make_unique<CharacterNPCAnimationState>(animation, CharacterAnimationType::IdleThree);
    homeState = std::make_unique<NpcIdleState>(renderObject);
    visitState = std::make_unique<NpcIdleState>(renderObject);

    // Each timed state has a timer object of its own, even where the durations are equal, because
    // rests_ asks each one how much time its state has left. They all run on clock_, which Step
    // sets before each tick.
    const auto homeTimer = std::make_shared<TemporaryCondition>(clock_, timerSpawnHelper);
    const auto happyTimer = std::make_shared<TemporaryCondition>(clock_, kHappyTime);
    const auto visitTimer = std::make_shared<TemporaryCondition>(clock_, timerTargetHouse);
    const auto idleTimer1 = std::make_shared<TemporaryCondition>(clock_, timerTargetHouse);
    const auto idleTimer2 = std::make_shared<TemporaryCondition>(clock_, timerTargetHouse);
    const auto idleTimer3 = std::make_shared<TemporaryCondition>(clock_, timerTargetHouse);

    // A chosen house is tested before the home timer, so a visit wins over the free spot when both
    // are possible in one step.
    Go(*homeState, *helperMoveToTargetHouse,
       std::make_shared<FuncCondition>([this] { return targetHouse.get() != nullptr; }));
    Go(*homeState, *helperMoveToFreeState, homeTimer);
    // On arrival the condition of the next transition holds as well, so this narrower one must be
    // added first. Swapped, every visitor would turn round at the door.
    Go(*helperMoveToTargetHouse, *happyAnimation, std::make_shared<FuncCondition>([this] {
        return helperMoveToTargetHouse->IsOnPosition() && TargetStillBuilt();
    }));
    // The house was un-built on the way: nobody to visit, back home.
    Go(*helperMoveToTargetHouse, *helperMoveBackHouse,
       std::make_shared<FuncCondition>([this] { return helperMoveToTargetHouse->IsOnPosition(); }));
    Go(*happyAnimation, *visitState, happyTimer);
    Go(*visitState, *helperMoveBackHouse, visitTimer);
    // This condition does more than test: when it holds, ArriveHome also clears the visit and
    // draws the next search delay.
    Go(*helperMoveBackHouse, *homeState,
       std::make_shared<FuncCondition>([this] { return ArriveHome(); }));
    auto idle = std::make_shared<StateMachine::RandomStateTransition>(
        engine().random(), *nearHouseAnimation_1,
        std::make_shared<FuncCondition>([this] { return helperMoveToFreeState->IsOnPosition(); }));
    idle->AddNewState(*nearHouseAnimation_2);
    idle->AddNewState(*nearHouseAnimation_3);
    helperMoveToFreeState->AddTransition(std::move(idle));
    Go(*nearHouseAnimation_1, *helperMoveBackHouse, idleTimer1);
    Go(*nearHouseAnimation_2, *helperMoveBackHouse, idleTimer2);
    Go(*nearHouseAnimation_3, *helperMoveBackHouse, idleTimer3);

    // Pairs each waiting state with the timer that ends it. The pointers own nothing: the states
    // belong to this object and the timers to their transitions. The three walking states are left
    // out on purpose, and that is how SleepIfResting recognises them.
    rests_ = {Rest{homeState.get(), homeTimer.get()},
              Rest{visitState.get(), visitTimer.get()},
              Rest{happyAnimation.get(), happyTimer.get()},
              Rest{nearHouseAnimation_1.get(), idleTimer1.get()},
              Rest{nearHouseAnimation_2.get(), idleTimer2.get()},
              Rest{nearHouseAnimation_3.get(), idleTimer3.get()}};

    // It starts inside its home: not in the crowd, where it would stand in
    // the way of visitors at the door.
    navMeshAgent->SetEnabled(false);
    // Created last, because a non-null machine tells the other callbacks that everything above is
    // ready.
    stateMachine = std::make_unique<StateMachine::StateMachine>(*homeState);
    searchCooldown = timerTargetHouse;
    lastStepTime_ = engine().time().time;
    banked_ = 0.0;
}

void CityNPCStateMachine::OnEnable() {
    if (!stateMachine) return;
    everLive_ = true;
    // Time spent disabled must not count. If the last step was at 10 and it was disabled at 12, 2
    // seconds are banked; enabled at 50, the last step is set to 48, so the next delta starts from
    // those 2 seconds and not from 40.
    lastStepTime_ = engine().time().time - banked_;
    // OnDisable made any pending wake-up void, so it has to be awake here to step and ask for a
    // new one.
    SetSleeping(false);
}

void CityNPCStateMachine::OnDisable() {
    if (!stateMachine) return;
    banked_ = engine().time().time - lastStepTime_;
    ++ticket_; // a wake-up asked for earlier no longer applies
}

void CityNPCStateMachine::Update() {
    if (stateMachine) Step();
}

void CityNPCStateMachine::WakeUp(std::uint64_t ticket, bool step) {
    // A request is dropped if a later sleep or a disable has raised the ticket since, or if the
    // object is not live now.
    if (ticket != ticket_ || !isLive()) return;
    SetSleeping(false);
    if (step) Step();
}

void CityNPCStateMachine::Step() {
    const platform::Time& time = engine().time();
    // A wake-up and Update can both arrive in one frame; the second finds the frame already
    // handled and does nothing.
    if (time.frameCount == lastStepFrame_) return;
    lastStepFrame_ = time.frameCount;
    // After a sleep this covers the whole time slept, so 8 seconds asleep reach the timers as one
    // step of 8. The subtraction is done in double before narrowing, which keeps small steps exact
    // late in a long session.
    const float delta = static_cast<float>(time.time - lastStepTime_);
    lastStepTime_ = time.time;

    clock_.deltaTime = delta;
    stateMachine->Tick();
    // The search follows the tick, so a house found now is acted on in the next step. The delay
    // has to fall below zero; at exactly zero the search waits one more step.
    if (!targetHouse.get()) {
        searchCooldown -= delta;
        if (searchCooldown < 0.f) ChooseHouse();
    }
    SleepIfResting();
}

void CityNPCStateMachine::ChooseHouse() {
    HouseNPCManager* manager = Manager();
    HouseNPc* house = manager ? manager->GetNPCHouse(homePosition.get()) : nullptr;
    // No manager and no suitable house are treated alike: try again after timerSpawnHelper.
    if (!house) {
        searchCooldown = timerSpawnHelper;
        return;
    }
    targetHouse = house->handleAs<HouseNPc>();
    helperMoveToTargetHouse->SetTarget(house->TargetHouse);
}

bool CityNPCStateMachine::ArriveHome() {
    if (!helperMoveBackHouse->IsOnPosition()) return false;
    // Clearing the target starts each stay at home without a visit and lets Step count down to a
    // search again. The home timer lasts timerSpawnHelper, so the delay drawn next affects whether
    // a search comes before it leaves for the free spot.
    targetHouse = {};
    searchCooldown = engine().random().Range(0, 2) == 0 ? timerTargetHouse : timerSpawnHelper;
    return true;
}

bool CityNPCStateMachine::TargetStillBuilt() const {
    const HouseNPc* house = targetHouse.get();
    // A house that no longer exists counts the same as one that was un-built, and both send the
    // visitor home.
    return house && house->IsBuilt();
}

const CityNPCStateMachine::Rest*
CityNPCStateMachine::RestOf(const StateMachine::State& state) const {
    for (const Rest& rest : rests_)
        if (rest.state == &state) return &rest;
    return nullptr;
}

void CityNPCStateMachine::SleepIfResting() {
    const Rest* rest = RestOf(stateMachine->CurrentState());
    if (!rest) return; // walking: the agent needs its destination every frame
    const bool chosen = targetHouse.get() != nullptr;
    if (chosen && rest->state == homeState.get()) return; // leaves for the visit next step
    HouseNPCManager* manager = Manager();
    // With no live manager nobody could wake it, so it stays awake and steps every frame.
    if (!manager || !manager->isLive()) return;

    float wait = std::max(rest->timer->remaining(), 0.f);
    // Without a target it must also wake for the search. With 6 seconds left on the timer and 2.5
    // on the search it sleeps 2.5, searches, and may then sleep through the rest.
    if (!chosen) wait = std::min(wait, std::max(searchCooldown, 0.f));
    // Raising the ticket as it is handed over voids every earlier request, so only this one can
    // wake it.
    manager->WakeAt(*this, lastStepTime_ + static_cast<double>(wait), ++ticket_);
    SetSleeping(true);
}

HouseNPCManager* CityNPCStateMachine::Manager() {
    if (HouseNPCManager* manager = manager_.get()) return manager;
    const double now = engine().time().time;
    // Failed lookups are spaced out: after one at 10.0, calls before 10.5 return null without
    // asking Bootstrap. A manager once found is kept in the handle and skips all this while it
    // exists.
    if (now < nextManagerLookup_) return nullptr;
    nextManagerLookup_ = now + kManagerRetry;
    if (const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine()))
        if (const Corvane::GameData* data = bootstrap->GameData()) manager_ = data->HouseNPCManager;
    return manager_.get();
}

const char* CityNPCStateMachine::CurrentStateName() const {
    if (!stateMachine || !everLive_) return nullptr; // built at load, not yet out of its house
    const StateMachine::State* current = &stateMachine->CurrentState();
    // States are matched by address. One added in Build needs an entry here too, or its name comes
    // back as null.
    const std::pair<const StateMachine::State*, const char*> names[] = {
        {homeState.get(), "homeState"},
        {visitState.get(), "visitState"},
        {helperMoveBackHouse.get(), "helperMoveBackHouse"},
        {helperMoveToTargetHouse.get(), "helperMoveToTargetHouse"},
        {helperMoveToFreeState.get(), "helperMoveToFreeState"},
        {happyAnimation.get(), "happyAnimation"},
        {nearHouseAnimation_1.get(), "nearHouseAnimation_1"},
        {nearHouseAnimation_2.get(), "nearHouseAnimation_2"},
        {nearHouseAnimation_3.get(), "nearHouseAnimation_3"}};
    for (const auto& [state, name] : names)
        if (state == current) return name;
    return nullptr;
}

bool CityNPCStateMachine::IsModelShown() const {
    const platform::SceneObject* model = renderObject.get();
    // The whole hierarchy counts, so a model that is on below a switched-off parent is not shown,
    // and neither is a missing one.
    return model && model->activeInHierarchy();
}

} // namespace game
