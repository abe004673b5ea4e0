#pragma once
// CharacterCarState: the player sits in a harvester car and drives it.
//
// Entering: the body turns kinematic, the car starts driving, the player is
// parented to the car's seat and takes its pose, Sitting goes on, and the car
// camera goes live, following and looking at the car's camera centre.
// Each Tick (one per physics step while seated) ticks the car's own machine.
// Leaving: the player is put at the car's leave spot (ICar::LeaveSpot) and unparented, the body
// turns dynamic, Sitting goes off, the car camera is pointed back at the player
// (ready for the next ride) and the default camera goes live; the car stops.

#include "game/character/CharacterAnimationController.h"
#include "game/character/ICar.h"

#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"
#include "statemachine/State.h"

namespace platform {
class Engine;
}

namespace game {

class CharacterCarState : public StateMachine::State {
public:
    CharacterCarState(platform::Engine& engine,
                      CharacterAnimationController& characterAnimationController,
                      platform::Handle<platform::Rigidbody> character);

    // The car the next entry seats the player in. The car of a ride is taken at
    // entry, so the ride's exit always stops the car it started.
    void SetCar(ICar& car) { nextCar_ = platform::MakeHandle(&car); }
    // The car being driven (empty outside a ride).
    ICar* car() const { return car_.get(); }

    void OnStateEnter() override;
    void OnStateExit() override;
    void Tick() override;

private:
    platform::Engine& engine_;
    CharacterAnimationController& characterAnimationController;
    platform::Handle<platform::Rigidbody> character;
    platform::Handle<ICar> car_;     // the car of the current ride
    platform::Handle<ICar> nextCar_; // set by SetCar, taken at entry
};

} // namespace game
