#pragma once
// BlobShadow: a soft round shadow on the ground under its object, dark in the
// middle and fading out towards its rim. It lies flat in the object's local XZ
// plane, so put it on the object that stands on the ground (a character's root,
// not its bobbing model). Drawn after everything opaque and before anything
// see-through, a hair above the ground and pulled towards the viewer in depth,
// so it never fights the ground it lies on.

#include "platform/core/Color.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class BlobShadow : public RenderComponent {
public:
    // --- Designer fields (engine defaults).
    float radius = 0.5f;             // metres to where the shadow has faded out
    float strength = 0.4f;           // darkness at the centre, 0 (none) to 1 (black)
    Vec3 offset{0.f};                // the shadow's centre in the object's local space, metres
    Color color{0.f, 0.f, 0.f, 1.f}; // the shade it darkens towards (its alpha is not used)

    void AppendParts(std::vector<RenderPart>& out) const override;
};

} // namespace platform
