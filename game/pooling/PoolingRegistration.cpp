/*
 * Enters the pooling components in the registry: each Add ties a string name to a class, and each
 * Field ties a string to a member. The strings are separate from the C++ names, so a member can be
 * renamed while its string stays as it is. AtLeast limits one value on its own, whereas the Check
 * on EnableEffect judges two fields together.
 */
#include "game/pooling/PoolingRegistration.h"

#include "game/pooling/CameraBillboard.h"
#include "game/pooling/DamageUISetup.h"
#include "game/pooling/EffectSpawner.h"
#include "game/pooling/EnableEffect.h"
#include "game/pooling/MonoPooled.h"
#include "game/pooling/ParaFlight.h"
#include "game/pooling/SpawnUIDamage.h"
#include "game/pooling/TemporaryMonoPooled.h"
#include "game/pooling/TweenReserve.h"
#include "game/pooling/UIObjectBilboard.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace game {

void RegisterPoolingComponents(platform::ComponentRegistry& registry) {
    registry.Add<MonoPooled>("MonoPooled").Field("TransformParent", &MonoPooled::TransformParent);
    registry.Add<TemporaryMonoPooled>("TemporaryMonoPooled")
        .Field("timer", &TemporaryMonoPooled::timer, platform::AtLeast(0));
    // The timer field is registered on the base class and not repeated here. SpawnUIDamage pools
    // these numbers as TemporaryMonoPooled and casts down to set the damage.
    registry.Add<DamageUISetup>("DamageUISetup")
        .Base<TemporaryMonoPooled>()
        .Field("text", &DamageUISetup::text)
        .Field("dispear", &DamageUISetup::dispear, platform::AtLeast(0));
    registry.Add<ParaFlight>("ParaFlight");
    // The lower limit matters to TweenReserve::Awake, which casts records to std::size_t: -1 would
    // become a huge reservation.
    registry.Add<TweenReserve>("TweenReserve")
        .Field("records", &TweenReserve::records, platform::AtLeast(0));

    registry.AddRecord<EffectConfiguration>("EffectConfiguration")
        .Field("effectType", &EffectConfiguration::effectType)
        .Field("effect", &EffectConfiguration::effect);
    registry.Add<EffectSpawner>("EffectSpawner")
        .Field("effectConfigurations", &EffectSpawner::effectConfigurations)
        .Field("preCreated", &EffectSpawner::preCreated, platform::AtLeast(0));
    // A preCreated of 0 is accepted: the pool then starts empty and its first Pull makes the
    // instance during play.
    registry.Add<SpawnUIDamage>("SpawnUIDamage")
        .Field("uiDamagePrefab", &SpawnUIDamage::uiDamagePrefab)
        .Field("preCreated", &SpawnUIDamage::preCreated, platform::AtLeast(0));

    registry.Add<EnableEffect>("EnableEffect")
        .Field("SomeEnum", &EnableEffect::SomeEnum)
        .Field("shakeTime", &EnableEffect::shakeTime, platform::AtLeast(0))
        .Field("shakeStranght", &EnableEffect::shakeStranght)
        .Field("endValueRotate", &EnableEffect::endValueRotate)
        .Field("rotationDuration", &EnableEffect::rotationDuration, platform::AtLeast(0))
        .Field("amountRotate", &EnableEffect::amountRotate)
        .Field("scale", &EnableEffect::scale)
        .Field("sceleDuration", &EnableEffect::sceleDuration, platform::AtLeast(0))
        .Field("constructors", &EnableEffect::constructors)
        .Check([](const EnableEffect& e, platform::FieldContext& ctx) {
            // The turn's tween plays amountRotate times, or for ever (-1), which
            // needs a length.
            auto scope = ctx.EnterField("amountRotate");
            // Judged whatever SomeEnum is, so an effect that does not turn must also keep a valid
            // amountRotate: 0 and -2 fail here, 1 and -1 go on.
            if (e.amountRotate != -1 && e.amountRotate < 1)
                return ctx.Fail(
                    fmt::format("{} must be 1 or more, or -1 (for ever)", e.amountRotate));
            // The negated comparison also fails NaN. With -1, a duration of 0.3 passes and 0 does
            // not; a single play may have a duration of 0.
            if (e.amountRotate == -1 && !(e.rotationDuration > 0.f))
                return ctx.Fail("-1 (for ever) needs a rotationDuration above 0");
            return true;
        });

    registry.Add<CameraBillboard>("CameraBillboard")
        .Field("BillboardX", &CameraBillboard::BillboardX)
        .Field("BillboardY", &CameraBillboard::BillboardY)
        .Field("BillboardZ", &CameraBillboard::BillboardZ)
        .Field("OffsetToCamera", &CameraBillboard::OffsetToCamera)
        .Field("keepOut", &CameraBillboard::keepOut);
    registry.Add<UIObjectBilboard>("UIObjectBilboard")
        .Field("target", &UIObjectBilboard::target)
        .Field("keepInside", &UIObjectBilboard::keepInside)
        .Field("keepOut", &UIObjectBilboard::keepOut);
}

} // namespace game
