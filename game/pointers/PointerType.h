#pragma once
// What an edge-of-screen pointer stands for: a harvester car or a full resource
// container, by resource, or the guiding arrow's target. Written in files by name.

#include "platform/scene/EnumNames.h"

#include <span>

namespace game {

enum class PointerType {
    CarPointer_Wood = 0,
    CarPointer_Stone = 1,
    CarPointer_Wheat = 2,
    Container_Wood = 3,
    Container_Stone = 4,
    Container_Wheat = 5,
    GuideTarget = 6 // where the guiding arrow points: the next thing to do
};
inline constexpr platform::EnumName<PointerType> kPointerTypeNames[] = {
    {PointerType::CarPointer_Wood, "CarPointer_Wood"},
    {PointerType::CarPointer_Stone, "CarPointer_Stone"},
    {PointerType::CarPointer_Wheat, "CarPointer_Wheat"},
    {PointerType::Container_Wood, "Container_Wood"},
    {PointerType::Container_Stone, "Container_Stone"},
    {PointerType::Container_Wheat, "Container_Wheat"},
    {PointerType::GuideTarget, "GuideTarget"}};
constexpr std::span<const platform::EnumName<PointerType>> EnumNames(PointerType) {
    return kPointerTypeNames;
}

} // namespace game
