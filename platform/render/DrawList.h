#pragma once
// DrawList: what one frame draws, gathered from the scene's live render
// components and ordered for drawing. It knows nothing of OpenGL, so it runs
// (and is tested) headless.
//
// Opaque parts keep scene order; see-through parts (alpha below 1) are sorted
// far to near so fades blend over what is behind them; parts with alpha 0 are
// left out. The lists keep their capacity from frame to frame.

#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/RenderView.h"

#include <cstdint>
#include <vector>

namespace platform {

class Scene;

struct DrawItem {
    PrimitiveShape shape;
    Mat4 model;             // unit mesh -> world
    Vec4 color;             // RGBA 0..1
    float viewDepth;        // distance of the part's centre along the view, metres
    std::uint32_t sequence; // place in scene order, breaks depth ties
};

class DrawList {
public:
    void Build(const Scene& scene, const RenderView& view);
    void Clear();

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    const Lighting& lighting() const { return lighting_; }
    std::size_t size() const { return opaque_.size() + transparent_.size(); }

private:
    std::vector<RenderComponent*> components_;
    std::vector<DirectionalLight*> lights_;
    std::vector<RenderPart> parts_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    Lighting lighting_;
};

} // namespace platform
