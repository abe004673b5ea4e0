/*
 * Takes a snapshot of the scene's harvester cars as one JSON array. A single search collects the
 * cars, then one pass turns each into an object, following its handles to the entry trigger, the
 * ring and the attack controller. A part that is absent becomes null or a default value, so a car
 * without it still gets its entry.
 */
#include "game/vehicles/CarsQuery.h"

#include "game/character/CharacterAttackController.h"
#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/CarStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

platform::Json Position(platform::Vec3 p) {
    return platform::Json::array({p.x, p.y, p.z});
}

// The heading comes from the rotated forward vector, so only its ground part (x, z) counts: facing
// +X gives atan2(1, 0) = 90, facing -X gives -90.
float Yaw(platform::Quat rotation) {
    const platform::Vec3 f = rotation * platform::math::Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

platform::Json TriggerState(const CarSettingTrigger* trigger) {
    if (!trigger) return platform::Json();
    // Cooldown is tested first, so it hides a fill that may be running.
    if (trigger->cooldown) return "cooldown";
    return trigger->IsFilling() ? "filling" : "idle";
}

} // namespace

platform::Json CarsJson(platform::Engine& engine) {
    std::vector<CarStateMachine*> cars;
    engine.scene().FindComponents(cars, platform::FindMode::IncludeInactive);
    platform::Json out = platform::Json::array();
    for (const CarStateMachine* car : cars) {
        const platform::Transform& t = car->transform();
        const CarSettingTrigger* trigger = car->carSettingTrigger.get();
        const platform::Image* ring = trigger ? trigger->slider.get() : nullptr;
        const CharacterAttackController* harvester = car->attack();
        // A car with no attack controller is reported as Wood too, so that value alone does not
        // show that the car can harvest.
        const Corvane::AttackType kind =
            harvester ? harvester->damageType : Corvane::AttackType::Wood;
        out.push_back(
            {{"path", platform::ObjectPath(car->object())},
             {"live", car->isLive()},
             {"driven", car->CarEnable()},
             {"state", car->IsMoving() ? "moving" : "parked"},
             {"kind", Corvane::ToString(kind)},
             {"position", Position(t.position())},
             {"yaw", Yaw(t.rotation())},
             {"start",
              {{"position", Position(car->startPosition)}, {"yaw", Yaw(car->startRotation)}}},
             {"trigger", TriggerState(trigger)},
             {"fill", ring ? platform::Json(ring->fillAmount()) : platform::Json()},
             {"pointer", car->arrowPointer() != nullptr}});
    }
    return out;
}

} // namespace game
