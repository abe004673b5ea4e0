#pragma once
// Base of every component the renderer draws. A render component describes
// itself as primitive parts in its object's local space; the renderer places
// them with the object's world transform. Only live components are drawn.

#include "platform/core/Component.h"
#include "platform/render/RenderPart.h"

#include <vector>

namespace platform {

class RenderComponent : public Component {
public:
    // Appends this component's parts, in object space. Called every drawn frame:
    // must not allocate beyond `out`'s growth.
    virtual void AppendParts(std::vector<RenderPart>& out) const = 0;
};

} // namespace platform
