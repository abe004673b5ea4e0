#pragma once
// The icon of one resource kind.

#include "framework/ResourceTypes.h"

#include <string>

namespace game {

struct IconConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    std::string Sprite; // picture id
};

} // namespace game
