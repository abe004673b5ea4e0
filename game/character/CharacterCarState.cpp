/*
 * Seats the player's body in a car for one ride and takes it out again afterwards. Entry copies
 * the chosen car into the ride's own handle, and ticking and exit read only that handle, so
 * choosing another car mid-ride waits for the next entry. The seating and leaving steps run only
 * while both the car and the body still exist, and the camera steps are also skipped when no
 * camera system is found.
 */
#include "game/character/CharacterCarState.h"

#include "game/character/CameraController.h"

#include "framework/Bootstrap.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

CameraController* FindCameraController(platform::Engine& engine) {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    return bootstrap ? bootstrap->GetSystem<CameraController>() : nullptr;
}

void PointCamera(platform::VirtualCamera* camera, platform::SceneObject& target) {
    if (!camera) return;
    camera->follow = target.handle();
    camera->lookAt = target.handle();
}

} // namespace

CharacterCarState::CharacterCarState(platform::Engine& engine,
                                     CharacterAnimationController& characterAnimationController,
                                     platform::Handle<platform::Rigidbody> character)
    : engine_(engine), characterAnimationController(characterAnimationController),
      character(std::move(character)) {}

void CharacterCarState::OnStateEnter() {
    car_ = nextCar_;
    ICar* car = car_.get();
    platform::Rigidbody* body = character.get();
    if (!car || !body) return;

    body->isKinematic = true;
    car->SetActiveClass(true);
    platform::Transform& seat = car->CharacterSitPosition();
    platform::Transform& player = body->transform();
    player.SetParent(&seat);
    player.SetPositionAndRotation(seat.position(), seat.rotation());
    characterAnimationController.SetBool(CharacterAnimationType::Sitting, true);
    if (CameraController* cameras = FindCameraController(engine_))
        PointCamera(cameras->SetCamera(CameraType::CarCamera), car->CameraCenter().object());
}

void CharacterCarState::Tick() {
    if (ICar* car = car_.get()) car->StateTick();
}

void CharacterCarState::OnStateExit() {
    ICar* car = car_.get();
    platform::Rigidbody* body = character.get();
    // Cleared before the check below, so the ride is over even when the car or the body is gone;
    // the local pointer still serves the steps that follow.
    car_.Reset();
    if (!car || !body) return;

    platform::Transform& leave = car->LeavePosition();
    platform::Transform& player = body->transform();
    player.SetPositionAndRotation(car->LeaveSpot(player.object()), leave.rotation());
    player.SetParent(nullptr);
    body->isKinematic = false;
    characterAnimationController.SetBool(CharacterAnimationType::Sitting, false);
    if (CameraController* cameras = FindCameraController(engine_)) {
        PointCamera(cameras->SetCamera(CameraType::CarCamera), player.object());
        cameras->SetCamera(CameraType::DefaultCamera);
    }
    // Comes last because stopping sends the car back to its start: by now the leave point has been
    // read and the player is unparented, so the player is not carried along.
    car->SetActiveClass(false);
}

} // namespace game
