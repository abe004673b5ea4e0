#pragma once
// The plain records a purchase panel is set up with in the scene.

#include "game/economy/BuyType.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

// A picture for one kind of purchase.
struct BuyZoneConfiguration {
    std::string Sprite; // picture id
    game::BuyType BuyType = game::BuyType::Wood;
};

// One price block of the panel: a resource icon and an amount under one root
// object that is shown and hidden as a whole (the field is spelt so).
struct BuyZoneUIConstructor {
    platform::Handle<platform::Image> Image;
    platform::Handle<platform::Text> PriceText;
    platform::Handle<platform::SceneObject> ContructorRoot;
};

} // namespace game
