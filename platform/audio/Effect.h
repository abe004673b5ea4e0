#pragma once
// Effect: the short sounds the game makes, each generated in code (see Synth.h).
// The names are what scene files and the driver use.

#include "platform/scene/EnumNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

enum class Effect {
    chop = 0,    // an axe in wood
    stoneStrike, // a pickaxe on stone
    reap,        // a sickle through wheat
    pieceArrived,
    coins,
    purchase,
    questDone,
    car, // an engine starting
};

inline constexpr std::size_t kEffectCount = 8;

inline constexpr EnumName<Effect> kEffectNames[] = {
    {Effect::chop, "chop"},           {Effect::stoneStrike, "stoneStrike"},
    {Effect::reap, "reap"},           {Effect::pieceArrived, "pieceArrived"},
    {Effect::coins, "coins"},         {Effect::purchase, "purchase"},
    {Effect::questDone, "questDone"}, {Effect::car, "car"},
};
static_assert(std::size(kEffectNames) == kEffectCount);

constexpr std::span<const EnumName<Effect>> EnumNames(Effect) {
    return kEffectNames;
}

constexpr std::size_t Index(Effect e) {
    return static_cast<std::size_t>(e);
}

// A count per effect, by Index(effect).
using EffectCounts = std::array<std::uint64_t, kEffectCount>;

} // namespace platform
