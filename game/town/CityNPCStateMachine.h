#pragma once
// CityNPCStateMachine: one townsperson. It lives in its home house, steps out
// now and then to a spot near the home to play one of three idle animations,
// and from time to time visits another built house: it walks to that house's
// door, cheers, goes in for a while and walks back home. Its model is hidden
// exactly while it is inside a house (home or visit state).
//
// States and their transitions, each list tested in order:
// clang-format off
//   homeState (inside)       -> helperMoveToTargetHouse   a house has been chosen
//                            -> helperMoveToFreeState     timerSpawnHelper s
//   helperMoveToTargetHouse  -> happyAnimation            at the door, the house still built
//                            -> helperMoveBackHouse       at the door of a house no longer built
//   happyAnimation (Happy)   -> visitState                kHappyTime s
//   visitState (inside)      -> helperMoveBackHouse       timerTargetHouse s
//   helperMoveBackHouse      -> homeState                 at the home's door; the chosen house is
//                                                         forgotten and the next choice comes in
//                                                         timerTargetHouse or timerSpawnHelper s
//                                                         (even odds)
//   helperMoveToFreeState    -> nearHouseAnimation_1/2/3  at the idle spot, one of the three
//                                                         uniformly at random
//   nearHouseAnimation_N     -> helperMoveBackHouse       timerTargetHouse s
// clang-format on
// Walking states stop kStopDistance from their target. Every draw is from the
// engine's random numbers, so a run is the same for the same seed.
//
// The choice of a house: while none is chosen, searchCooldown counts down;
// below 0 the manager is asked for a built house other than the home; none
// restarts the count-down at timerSpawnHelper. A house chosen while out (at the
// idle spot) is forgotten on the way in at home, so it is never visited.
//
// Time and sleeping. The machine's timers run on the townsperson's own clock:
// the time of each step is what passed since the one before. In a state
// without walking (inside, or playing an animation) the townsperson has
// nothing to do until a timer runs out, so it sleeps and asks the manager to
// step it at that time, when the step takes the whole wait in one go; an idle
// townsperson costs nothing per frame. Time while it is not live does not
// count, as if it had been ticked only while live.
//
// A townsperson without an animator or a navigation agent logs an error on
// wake and stays where it is.

#include "game/character/CharacterAnimationController.h"
#include "game/town/CharacterNPCAnimationState.h"
#include "game/town/HouseNPc.h"
#include "game/town/NpcIdleState.h"
#include "game/town/NpcMoveState.h"

#include "statemachine/StateMachine.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Animator;
class NavAgent;
} // namespace platform

namespace StateMachine::Conditions {
class TemporaryCondition;
}

namespace game {

class HouseNPCManager;

class CityNPCStateMachine : public platform::Component {
public:
    // Builds its states at load even while its house is not bought, so that the
    // purchase switching it on allocates nothing; it starts walking (and reports
    // a state) only once it is first switched on.
    static constexpr bool kAwakeAtLoad = true;

    // --- Constants of the behaviour, seconds and metres.
    static constexpr float timerTargetHouse = 3.f; // a visit, an idle animation; a short count-down
    static constexpr float timerSpawnHelper = 5.f; // at home before stepping out; a long count-down
    static constexpr float kHappyTime = 2.f;       // cheering at the door before going in
    static constexpr float kStopDistance = 0.5f;   // a walk ends this close to its target

    // --- Designer fields.
    platform::Handle<platform::SceneObject> nearTransform; // the idle spot near the home
    platform::Handle<platform::Animator> animator;         // drives the model's animations
    platform::Handle<platform::NavAgent> navMeshAgent; // walks the townsperson; off while it stands
    platform::Handle<HouseNPc> homePosition;           // its home house
    platform::Handle<platform::SceneObject> renderObject; // the visible model, hidden inside

    // --- Run-time state (made on wake).
    std::optional<CharacterAnimationController> characterAnimationController;
    std::unique_ptr<NpcMoveState> helperMoveBackHouse;
    std::unique_ptr<NpcMoveState> helperMoveToTargetHouse;
    std::unique_ptr<NpcMoveState> helperMoveToFreeState;
    std::unique_ptr<CharacterNPCAnimationState> happyAnimation;
    std::unique_ptr<CharacterNPCAnimationState> nearHouseAnimation_1;
    std::unique_ptr<CharacterNPCAnimationState> nearHouseAnimation_2;
    std::unique_ptr<CharacterNPCAnimationState> nearHouseAnimation_3;
    std::unique_ptr<NpcIdleState> homeState;
    std::unique_ptr<NpcIdleState> visitState;
    platform::Handle<HouseNPc> targetHouse;  // the house it is about to visit, or none
    float searchCooldown = timerTargetHouse; // seconds to the next choice of a house
    std::unique_ptr<StateMachine::StateMachine> stateMachine;

    // --- Read-outs.
    // The current state's field name ("homeState", "helperMoveToFreeState", ...);
    // nullptr when the machine was not built or the townsperson was never switched on.
    const char* CurrentStateName() const;
    bool IsModelShown() const;

    // Called by the manager when the wait asked for with `ticket` is over:
    // wakes the townsperson and, with `step`, steps it now.
    void WakeUp(std::uint64_t ticket, bool step = true);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Rest {
        const StateMachine::State* state = nullptr;
        const StateMachine::Conditions::TemporaryCondition* timer = nullptr; // ends the stay
    };

    void Build();
    // One tick of the machine over the time since the last step, then the
    // choice of a house, then sleep if there is nothing to do until a timer ends.
    void Step();
    void ChooseHouse();
    // The test of the walk home; on arrival it forgets the chosen house and
    // restarts the count-down.
    bool ArriveHome();
    bool TargetStillBuilt() const;
    void SleepIfResting();
    const Rest* RestOf(const StateMachine::State& state) const;
    HouseNPCManager* Manager();

    platform::Time clock_; // the machine's clock: deltaTime is the time of the current step
    std::array<Rest, 6> rests_{};
    double lastStepTime_ = 0.0;       // game time of the last step, seconds
    double banked_ = 0.0;             // time since the last step when it stopped being live
    bool everLive_ = false;           // switched on at least once since it was built
    std::uint64_t lastStepFrame_ = 0; // one step per frame, whoever asks
    std::uint64_t ticket_ = 0;        // the current wake-up request
    platform::Handle<HouseNPCManager> manager_;
    double nextManagerLookup_ = 0.0; // before the game has started the manager is not known yet
};

} // namespace game
