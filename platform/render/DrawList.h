#pragma once
// DrawList: what one frame draws, gathered from the scene's live render
// components and ordered for drawing in few calls. It knows nothing of
// OpenGL, so it runs (and is tested) headless.
//
// Four lists, drawn in this order:
//   staticOpaque  the opaque parts of static render components (scenery that
//                 stands still), in world space, grouped by shape. Rebuilt only
//                 when the set of live static components changes (one switched
//                 on or off, added or removed) or one of them was moved (a
//                 bought house growing in); staticVersion() then changes.
//   opaque        the opaque parts of the other components, grouped by shape,
//                 scene order within a shape
//   shadows       soft ground shadows (static ones included)
//   transparent   see-through parts (alpha below 1), far to near so fades
//                 blend over what is behind them
// Parts with alpha 0 are left out. Each list comes with its batches: runs of
// consecutive items of one shape, each one instanced draw call. The lists keep
// their capacity from frame to frame.
//
// The static parts are grouped by square cells of the ground (kStaticCell
// metres, one centred on the origin) before their shape, so a batch holds the scenery of one cell
// and knows its bounds. With cullToView on, parts wholly outside the view are left out of the
// per-frame lists and static batches outside it are not drawn (visibleStaticBatches); off,
// everything live is listed.
//
// A static component's size and colours are read when its batch is built:
// change them and the drawing keeps the old ones until the batch is rebuilt.
// Its pose is watched: moving it rebuilds the whole batch, which is cheap now
// and then but not every frame, so what moves all the time is not static.

#include "platform/core/Handle.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/RenderView.h"
#include "platform/render/ViewFrustum.h"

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

// Items [first, first + count) of one list, all of one shape.
struct DrawBatch {
    PrimitiveShape shape;
    std::uint32_t first;
    std::uint32_t count;
};

class DrawList {
public:
    static constexpr float kStaticCell = 16.f; // metres: the side of a static batch's cell

    // Leave out what the view cannot show (the window's drawing); off by default.
    bool cullToView = false;

    void Build(const Scene& scene, const RenderView& view);
    void Clear();

    const std::vector<DrawItem>& staticOpaque() const { return staticOpaque_; }
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& shadows() const { return shadows_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    const std::vector<DrawBatch>& staticOpaqueBatches() const { return staticOpaqueBatches_; }
    const std::vector<DrawBatch>& opaqueBatches() const { return opaqueBatches_; }
    const std::vector<DrawBatch>& shadowBatches() const { return shadowBatches_; }
    const std::vector<DrawBatch>& transparentBatches() const { return transparentBatches_; }
    // The static batches this frame draws: all of them, or with cullToView
    // those whose cell's bounds the view may show.
    const std::vector<DrawBatch>& visibleStaticBatches() const { return visibleStatic_; }
    // Changes whenever staticOpaque is rebuilt (never 0 once built).
    std::uint64_t staticVersion() const { return staticVersion_; }
    // Times the static lists were rebuilt.
    std::uint64_t staticRebuilds() const { return staticRebuilds_; }

    const Lighting& lighting() const { return lighting_; }
    // Parts drawn, of every list.
    std::size_t size() const {
        return staticOpaque_.size() + opaque_.size() + shadows_.size() + transparent_.size();
    }
    // Draw calls the lists make this frame: one per drawn batch.
    std::size_t batchCount() const {
        return visibleStatic_.size() + opaqueBatches_.size() + shadowBatches_.size() +
               transparentBatches_.size();
    }

private:
    bool StaticMembersChanged() const;
    void RebuildStatic();
    void Route(const RenderPart& p, const Mat4& world, const RenderView& view,
               std::vector<DrawItem>& opaque, std::vector<DrawItem>& shadows,
               std::vector<DrawItem>& transparent);
    // With culling on, false for a part the view cannot show.
    bool MayShow(const Mat4& model) const;

    std::vector<RenderComponent*> components_;
    std::vector<DirectionalLight*> lights_;
    std::vector<RenderPart> parts_;
    std::vector<DrawItem> opaque_, shadows_, transparent_;
    std::vector<DrawBatch> opaqueBatches_, shadowBatches_, transparentBatches_;
    // The static components the static lists were built from, in scene order.
    std::vector<Handle<RenderComponent>> staticMembers_;
    std::vector<std::uint32_t> staticPoses_; // each member's pose version when built
    std::vector<DrawItem> staticOpaque_, staticShadows_, staticTransparent_;
    std::vector<DrawBatch> staticOpaqueBatches_;
    std::vector<WorldBounds> staticBounds_; // of each static batch
    std::vector<DrawBatch> visibleStatic_;
    const ViewFrustum* frustum_ = nullptr; // this frame's, while culling
    std::uint64_t staticVersion_ = 0;
    std::uint64_t staticRebuilds_ = 0;
    std::uint32_t sequence_ = 0;          // the next part's place in scene order
    std::uint32_t staticSequenceEnd_ = 0; // places taken by the static parts
    Lighting lighting_;
};

} // namespace platform
