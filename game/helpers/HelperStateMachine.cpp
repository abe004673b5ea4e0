/*
 * Runs a worker helper's cycle of searching, striking and delivering as states joined by polled
 * conditions. Awake checks the parts it needs and calls Build; until that is done stateMachine_ is
 * null, and Update and StartAttackState do nothing. Afterwards Update ticks the machine, whose
 * conditions read HelperStack, AttackObject and the container, and one of them also hands over the
 * load. HelperStack is filled from outside the machine through AddToHelperStack. While the helper
 * cheers it may sleep, and the container's change event wakes it.
 */
#include "game/helpers/HelperStateMachine.h"

#include "game/helpers/HelperAnimationState.h"
#include "game/helpers/HelperAttackState.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperMovementState.h"
#include "game/helpers/HelperTargetSearcher.h"
#include "game/helpers/HelperTargetSearcherState.h"
#include "game/helpers/HelperUpgradeSystem.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/RunData.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "statemachine/StateMachine.h"
#include "statemachine/StateTransition.h"
#include "statemachine/conditions/FuncCondition.h"
#include "statemachine/conditions/TemporaryCondition.h"

#include <algorithm>
#include <limits>

namespace game::helpers {

namespace {
using StateMachine::StateTransition;
using StateMachine::Conditions::FuncCondition;
using StateMachine::Conditions::TemporaryCondition;

// Transitions are tested in the order they are added, so moving an Add call in Build can change
// which one is taken when two conditions hold on the same tick.
void Add(StateMachine::State& from, StateMachine::State& to,
         std::shared_ptr<StateMachine::StateCondition> condition) {
    from.AddTransition(std::make_shared<StateTransition>(to, std::move(condition)));
}
} // namespace

// Both are defined here because the header only forward-declares the state classes; destroying the
// unique_ptr members needs the complete types included above.
HelperStateMachine::HelperStateMachine() = default;
HelperStateMachine::~HelperStateMachine() = default;

// Falls back to the helper's own asset when there is no run data, the flag is off or no upgrade
// system is registered. Once the upgrade system is asked, its answer is returned as it is, even
// when null, so callers must check the result.
const HelperConfiguration* HelperStateMachine::CurrentHelperConfiguration() const {
    if (const Corvane::GameData* data = RunData(engine()); data && data->IsTurorialHelper)
        if (const HelperUpgradeSystem* upgrades = data->HelperUpgradeSystem.get())
            return upgrades->GetCurrentHelperConfiguration();
    return helperConfiguration.get();
}

void HelperStateMachine::SetCurrentHelperConfiguration(
    platform::AssetRef<HelperConfiguration> configuration) {
    helperConfiguration = std::move(configuration);
}

float HelperStateMachine::CurrentHelperDamage() const {
    const HelperConfiguration* c = CurrentHelperConfiguration();
    return c ? c->Damage : 0.f;
}

void HelperStateMachine::AddToHelperStack(std::int32_t amount) {
    // Adding in 64 bits keeps the sum from overflowing before it is clamped: 2147483600 + 100 ends
    // at 2147483647 instead of wrapping to a negative load.
    const std::int64_t sum = static_cast<std::int64_t>(HelperStack) + amount;
    HelperStack = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A missing container counts as full, so no transition towards the container can hold and a loaded
// helper goes to its free spot instead.
bool HelperStateMachine::ContainerFull() const {
    const ResourceContainer* container = resourceContainer.get();
    return !container || container->amountResource >= container->maxAmount;
}

bool HelperStateMachine::AttackObjectGone() const {
    const platform::SceneObject* target = AttackObject.get();
    return !target || !target->activeInHierarchy();
}

// A transition condition with a side effect: it must be polled only by the transition it guards,
// since a true result has already emptied the stack. Clearing HelperStack also matters for idle,
// where a load that was still there would send the helper straight back to the container. The
// stack is cleared even if the container handle is empty.
bool HelperStateMachine::DeliverWhenThere() {
    if (!helperMoveToContainer_->IsOnPosition()) return false;
    if (ResourceContainer* container = resourceContainer.get()) container->AddResource(HelperStack);
    HelperStack = 0;
    return true;
}

void HelperStateMachine::StartAttackState(platform::Handle<platform::SceneObject> attackObject) {
    if (!stateMachine_) return;
    // The parameter is moved from here, so the next line must pass the member. Both need the new
    // target before the switch, because the walking state's conditions test AttackObject as well
    // as the distance.
    AttackObject = std::move(attackObject);
    helperMovementState_->SetTarget(AttackObject);
    stateMachine_->SetState(*helperMovementState_);
}

// States are told apart by address. The last return covers the one state left over, so a newly
// added state needs its own line or it will be reported as helperMoveToContainer.
std::string_view HelperStateMachine::CurrentStateName() const {
    if (!stateMachine_) return {};
    const StateMachine::State* s = &stateMachine_->CurrentState();
    if (s == idleState_.get()) return "idle";
    if (s == moveToStartPosition_.get()) return "moveToStartPosition";
    if (s == happyState_.get()) return "happy";
    if (s == helperTargetSearcherState_.get()) return "helperTargetSearcherState";
    if (s == helperMovementState_.get()) return "helperMovementState";
    if (s == helperAttackState_.get()) return "helperAttackState";
    return "helperMoveToContainer";
}

void HelperStateMachine::Awake() {
    platform::Animator* a = animator.get();
    platform::NavAgent* agent = navMeshAgent.get();
    HelperTargetSearcher* searcher = helperTargetSearcher.get();
    // Returning here leaves stateMachine_ null, which is what the other methods test to find out
    // whether the helper can run.
    if (!a || !agent || !searcher) {
        engine().log().Error("HelperStateMachine on '{}': it needs its animator, navigation agent "
                             "and target searcher; it stays where it is",
                             object().Path());
        return;
    }
    if (!helperConfiguration)
        engine().log().Error("HelperStateMachine on '{}': no helper configuration; it neither "
                             "walks nor deals damage",
                             object().Path());
    // This is only logged and the machine is still built. Without a free spot the walk there
    // counts as finished at once, so the helper cheers where it stands.
    if (!resourceContainer || !freeTarget)
        engine().log().Error("HelperStateMachine on '{}': no container or free spot; it keeps "
                             "what it gathers",
                             object().Path());
    // Must come before Build, which gives the states references to the object inside this
    // optional; it has to stay in place as long as they do.
    characterAnimationController_.emplace(a);
    Build();
    if (ResourceContainer* container = resourceContainer.get()) {
        // The subscribed container is remembered separately, so OnDestroy unsubscribes from the
        // same one even if resourceContainer has been changed since.
        watchedContainer_ = resourceContainer;
        // The listener holds a handle instead of a plain pointer, so a notice that comes after the
        // helper is gone finds nothing to wake.
        containerListener_ =
            container->ContentsChanged.Subscribe([self = handleAs<HelperStateMachine>()] {
                if (HelperStateMachine* helper = self.get()) helper->Wake();
            });
    }
}

void HelperStateMachine::Build() {
    CharacterAnimationController& animation = *characterAnimationController_;
    platform::NavAgent& agent = *navMeshAgent;
    idleState_ = std::make_unique<StateMachine::State>();
    moveToStartPosition_ =
        std::make_unique<HelperMovementState>(agent, animation, *this, kStopDistance);
    moveToStartPosition_->SetTarget(freeTarget);
    happyState_ = std::make_unique<HelperAnimationState>(animation, CharacterAnimationType::Happy);
    helperTargetSearcherState_ =
        std::make_unique<HelperTargetSearcherState>(*helperTargetSearcher, *this);
    helperMovementState_ =
        std::make_unique<HelperMovementState>(agent, animation, *this, kStopDistance);
    helperAttackState_ = std::make_unique<HelperAttackState>(animation, *this);
    helperMoveToContainer_ =
        std::make_unique<HelperMovementState>(agent, animation, *this, kStopDistance);
    if (ResourceContainer* container = resourceContainer.get())
        helperMoveToContainer_->SetTarget(container->object().handle());

    // Wraps a test in a condition object. The tests capture `this` and read live values, so
    // nothing has to be updated when the load or the container changes.
    const auto when = [](auto&& test) { return std::make_shared<FuncCondition>(test); };
    const auto full = [this] { return ContainerFull(); };
    const auto roomy = [this] { return !ContainerFull(); };

    Add(*idleState_, *helperTargetSearcherState_,
        std::make_shared<TemporaryCondition>(engine().time(), kIdleSeconds));
    Add(*idleState_, *helperMoveToContainer_,
        when([this] { return Carrying() && !ContainerFull(); }));
    Add(*idleState_, *moveToStartPosition_, when([this] { return Carrying() && ContainerFull(); }));

    Add(*moveToStartPosition_, *happyState_,
        when([this] { return moveToStartPosition_->IsOnPosition(); }));
    Add(*moveToStartPosition_, *helperMoveToContainer_, when(roomy));

    Add(*happyState_, *helperMoveToContainer_, when(roomy));

    // On a tick where the helper is at the container and the container is full, this transition
    // comes first and the load is handed over; the one below turns back a helper still on its way.
    Add(*helperMoveToContainer_, *idleState_, when([this] { return DeliverWhenThere(); }));
    Add(*helperMoveToContainer_, *moveToStartPosition_, when(full));

    Add(*helperAttackState_, *idleState_, when([this] { return AttackObjectGone(); }));

    // If the resource has been destroyed, IsOnPosition holds as well, so the helper passes through
    // the attack state, whose own AttackObjectGone test takes it to idle. A resource that is
    // merely inactive and still out of reach leads to idle directly.
    Add(*helperMovementState_, *helperAttackState_,
        when([this] { return helperMovementState_->IsOnPosition(); }));
    Add(*helperMovementState_, *idleState_, when([this] { return AttackObjectGone(); }));

    // Created last, so a non-null stateMachine_ means that every state and transition is in place.
    stateMachine_ = std::make_unique<StateMachine::StateMachine>(*helperTargetSearcherState_);
}

void HelperStateMachine::Update() {
    if (!stateMachine_) return;
    stateMachine_->Tick();
    SleepWhileWaiting();
}

// Sleeps only if something can end the sleep: without a watched container no notice would ever
// call Wake. If the container already has room, the helper stays awake so that its next tick can
// leave the happy state.
void HelperStateMachine::SleepWhileWaiting() {
    // Cheering at a full container only ends when its contents change, and the
    // container says when they do.
    if (&stateMachine_->CurrentState() != happyState_.get() || !ContainerFull() ||
        !watchedContainer_.get())
        return;
    SetSleeping(true);
    if (HelperTargetSearcher* searcher = helperTargetSearcher.get()) searcher->SetSleeping(true);
}

// Runs on each change of the contents, not only when room appears. It decides nothing itself: the
// next tick tests for room, and if the container is still full, SleepWhileWaiting puts both back
// to sleep.
void HelperStateMachine::Wake() {
    SetSleeping(false);
    if (HelperTargetSearcher* searcher = helperTargetSearcher.get()) searcher->SetSleeping(false);
}

void HelperStateMachine::OnDestroy() {
    if (ResourceContainer* container = watchedContainer_.get())
        container->ContentsChanged.Unsubscribe(containerListener_);
    watchedContainer_.Reset();
}

} // namespace game::helpers
