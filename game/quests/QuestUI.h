#pragma once
// The quest panel's scene references and where it flies from and to.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

struct QuestUI {
    platform::Handle<platform::Text> Description; // the title line
    platform::Handle<platform::Text> Progress;    // the progress line
    platform::Handle<platform::Image> Image;      // the quest's icon
    platform::Handle<platform::Image> Slider;     // the progress bar, by its fill
    // The whole panel: switched on while a quest is on show, moved and scaled.
    platform::Handle<platform::SceneObject> QuestPanel;
};

struct QuestUIAnimationConfiguration {
    platform::Handle<platform::SceneObject>
        StartPosition;                                   // the fly-in starts at its world position
    platform::Handle<platform::SceneObject> EndPosition; // the panel comes to rest at its position
    platform::Vec3 StartScale{0.f};                      // the panel's local scale at the start
};

} // namespace game
