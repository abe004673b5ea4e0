#pragma once
// The picture shown for one pointer type; a list of these is set in the scene
// on the pointer manager and on the map-arrow activator.

#include "game/pointers/PointerType.h"

#include <span>
#include <string>

namespace game {

struct PointerConfiguration {
    std::string sprite; // picture id of the icon
    game::PointerType pointerType = game::PointerType::CarPointer_Wood;

    const std::string& Sprite() const { return sprite; }
    game::PointerType PointerType() const { return pointerType; }
};

// The first line of `configurations` for `type`; nullptr when there is none.
inline const PointerConfiguration*
FindPointerConfiguration(std::span<const PointerConfiguration> configurations, PointerType type) {
    for (const PointerConfiguration& line : configurations)
        if (line.pointerType == type) return &line;
    return nullptr;
}

} // namespace game
