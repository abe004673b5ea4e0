/*
 * Numbers the hit effects and pairs each with its name as text.
 */
#pragma once
// The hit effects a struck resource can show.

#include "platform/scene/EnumNames.h"

#include <span>

namespace game {

// EffectSpawner uses the values as indices into an array of four pools, so they must stay within 0
// to 3.
enum class EffectType {
    resourceHit = 0,
    woodenResourseHit = 1,
    StoneResourceHit = 2,
    WheatResourceHit = 3
};
inline constexpr platform::EnumName<EffectType> kEffectTypeNames[] = {
    {EffectType::resourceHit, "resourceHit"},
    {EffectType::woodenResourseHit, "woodenResourseHit"},
    {EffectType::StoneResourceHit, "StoneResourceHit"},
    {EffectType::WheatResourceHit, "WheatResourceHit"}};
constexpr std::span<const platform::EnumName<EffectType>> EnumNames(EffectType) {
    return kEffectTypeNames;
}

} // namespace game
