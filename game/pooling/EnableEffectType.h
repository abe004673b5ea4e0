/*
 * Lists the animations EnableEffect can play and gives each its text name.
 */
#pragma once
// How an object animates when it is enabled.

#include "platform/scene/EnumNames.h"

#include <span>

namespace game {

// EnableEffect::OnEnable switches on these values; a new one needs a case there and a line in the
// name table below.
enum class EnableEffectType { ShakleScale = 0, Rotate = 1, Show = 2, Constructor = 3 };
inline constexpr platform::EnumName<EnableEffectType> kEnableEffectTypeNames[] = {
    {EnableEffectType::ShakleScale, "ShakleScale"},
    {EnableEffectType::Rotate, "Rotate"},
    {EnableEffectType::Show, "Show"},
    {EnableEffectType::Constructor, "Constructor"}};
constexpr std::span<const platform::EnumName<EnableEffectType>> EnumNames(EnableEffectType) {
    return kEnableEffectTypeNames;
}

} // namespace game
