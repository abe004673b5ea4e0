#pragma once
// Base of every component the renderer draws. A render component describes
// itself as primitive parts in its object's local space; the renderer places
// them with the object's world transform. Only live components are drawn.
//
// A static one is scenery that never moves nor changes its look once shown:
// the renderer places its parts once and draws them batched with the other
// static ones, rebuilding the batch only when static components are switched
// on or off (see DrawList).

#include "platform/core/Component.h"
#include "platform/render/RenderPart.h"

#include <vector>

namespace platform {

class RenderComponent : public Component {
public:
    // --- Designer fields.
    bool isStatic = false; // "static" in scene files

    // Appends this component's parts, in object space. Called every drawn frame:
    // must not allocate beyond `out`'s growth.
    virtual void AppendParts(std::vector<RenderPart>& out) const = 0;
};

} // namespace platform
