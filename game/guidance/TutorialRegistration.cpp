/*
 * Pairs the public fields of the arrow and zone components with string names in the component
 * registry it is given. Each Add starts a chain of Field calls, so a field belongs to the type
 * whose chain it stands in.
 */
#include "game/guidance/TutorialRegistration.h"

#include "game/guidance/TutorialArrow.h"
#include "game/guidance/TutorialZone.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/anim/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace game {

void RegisterTutorialComponents(platform::ComponentRegistry& registry) {
    // Only the two distances carry a bound, a minimum of 0. Run-time values such as
    // isInIndification are listed beside the settings.
    registry.Add<TutorialArrow>("TutorialArrow")
        .Field("forwardSetting", &TutorialArrow::forwardSetting)
        .Field("upSetting", &TutorialArrow::upSetting)
        .Field("car", &TutorialArrow::car)
        .Field("arrow", &TutorialArrow::arrow)
        .Field("indificationDistance", &TutorialArrow::indificationDistance, platform::AtLeast(0))
        .Field("gatherDistance", &TutorialArrow::gatherDistance, platform::AtLeast(0))
        .Field("targetMark", &TutorialArrow::targetMark)
        .Field("SetTargetMoment", &TutorialArrow::SetTargetMoment)
        .Field("targetPosition", &TutorialArrow::targetPosition)
        .Field("target", &TutorialArrow::target)
        .Field("animator", &TutorialArrow::animator)
        .Field("isInIndification", &TutorialArrow::isInIndification);
    // currentTarget is overwritten by PointAtNearest while the zone's routine runs.
    registry.Add<TutorialZone>("TutorialZone")
        .Field("resourceDamageables", &TutorialZone::resourceDamageables)
        .Field("imageSlider", &TutorialZone::imageSlider)
        .Field("currentTarget", &TutorialZone::currentTarget);
}

} // namespace game
