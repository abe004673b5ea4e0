#pragma once
// One line of the effect table: which template plays a hit effect.

#include "game/pooling/EffectType.h"

#include "platform/scene/TemplateRef.h"

namespace game {

struct EffectConfiguration {
    game::EffectType effectType = game::EffectType::resourceHit;
    platform::TemplateRef effect; // a template carrying a TemporaryMonoPooled

    game::EffectType EffectType() const { return effectType; }
    const platform::TemplateRef& Effect() const { return effect; }
};

} // namespace game
