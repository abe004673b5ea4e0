/*
 * Turns the state of the scene's arrow into JSON for the driver. It only reads, so asking does not
 * wake or move the arrow.
 */
#include "game/guidance/ArrowQuery.h"

#include "game/guidance/TutorialArrow.h"

#include "platform/scene/ObjectPath.h"

namespace game {

platform::Json ArrowJson(platform::Engine& engine) {
    const TutorialArrow* arrow = TutorialArrow::Instance(engine);
    if (!arrow) return nullptr;
    platform::Vec3 point;
    platform::Json target = nullptr;
    // The point is read only after HasTarget returned true, since otherwise it is left unset.
    if (arrow->HasTarget(point)) target = {point.x, point.y, point.z};
    return {{"path", platform::ObjectPath(arrow->object())},
            {"shown", arrow->shown()},
            {"hiddenNear", arrow->hiddenNear()},
            {"target", std::move(target)},
            {"onTarget", arrow->isInIndification}};
}

} // namespace game
