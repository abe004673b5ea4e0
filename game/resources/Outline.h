#pragma once
// Outline: the outline drawn around an object, by its width (0: none). Tutorial
// zones widen it to point at the resources to break.

#include "platform/core/Component.h"

namespace game {

class Outline : public platform::Component {
public:
    // --- Designer fields.
    float OutlineWidth = 0.f; // pixels

    void SetOutlineWidth(float width) { OutlineWidth = width; }
};

} // namespace game
