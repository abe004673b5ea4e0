#pragma once
// One counter widget on screen: its block, the number and the icon.

#include "framework/ResourceTypes.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

struct ResourceUIConfiguration {
    platform::Handle<platform::SceneObject> ResourceBlock; // shown while the counter is not 0
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    platform::Handle<platform::Text> ResourceText; // the amount
    platform::Handle<platform::Image> Image;       // the icon; the part that shakes
};

} // namespace game
