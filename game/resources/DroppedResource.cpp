/*
 * Carries an amount through the air and books it on arrival. Both AddResource overloads store the
 * load and its receiver before Fly starts, because Arrive reads them only when the flight ends.
 * Arrive then picks Finish for the player's counter or ToHelper for a helper's stack, and the
 * piece returns to its pool on either path, or when the helper is gone.
 */
#include "game/resources/DroppedResource.h"

#include "game/resources/DropFlight.h"
#include "game/resources/ResourceController.h"
#include "game/resources/RunData.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

void DroppedResource::AddResource(Corvane::ResourceType resourceType, std::int32_t amount,
                                  platform::Transform& endPosition) {
    addResourceType = resourceType;
    addResource = amount;
    helper_.Reset();
    // A pooled piece may have flown to a helper before; a leftover true here would keep this load
    // from the player.
    toHelper_ = false;
    Fly(endPosition);
}

void DroppedResource::AddResource(Corvane::ResourceType resourceType, std::int32_t amount,
                                  platform::Transform& endPosition,
                                  IHelperStack& helperStateMachine) {
    addResourceType = resourceType;
    addResource = amount;
    helper_ = platform::MakeHandle(&helperStateMachine);
    // Kept beside the handle because an empty handle alone cannot tell a flight for the player
    // from one whose helper has since gone.
    toHelper_ = true;
    Fly(endPosition);
}

void DroppedResource::Fly(platform::Transform& endPosition) {
    platform::Random& random = engine().random();
    const platform::Vec3 tumble(random.Range(0.f, 360.f), random.Range(0.f, 360.f),
                                random.Range(0.f, 360.f));
    transform().SetEulerAngles(tumble);
    // One draw times both the arc and the rotation, so the tumble ends as the piece arrives.
    const float time = random.Range(timer_1, timer_2);
    FlyDroppedPiece(transform(), endPosition, time, [this] { Arrive(); });
    // Started after the flight, which stops the tweens already on the piece.
    if (auto* tweens = engine().GetService<platform::TweenService>())
        tweens->Rotate(transform(), platform::math::Identity(), time);
}

void DroppedResource::Arrive() {
    if (!toHelper_) {
        Finish();
        return;
    }
    if (IHelperStack* helper = helper_.get())
        ToHelper(*helper);
    else
        ReturnToPool(); // the helper is gone: nobody to carry it
}

void DroppedResource::Finish() {
    Corvane::GameData* data = RunData(engine());
    if (ResourceController* counters = data ? data->ResourceController.get() : nullptr)
        counters->AddNewResource(addResourceType, addResource);
    ReturnToPool();
}

void DroppedResource::ToHelper(IHelperStack& helperStateMachine) {
    ReturnToPool();
    helperStateMachine.AddToHelperStack(addResource);
}

} // namespace game
