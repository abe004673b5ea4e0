#include "platform/render/DrawList.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {
namespace {

// Groups by shape, scene order within a shape. (std::sort with a full key:
// stable_sort would allocate a buffer every frame.)
void SortByShape(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        return a.sequence < b.sequence;
    });
}

// Far to near; equal depths keep scene order.
void SortFarToNear(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.sequence < b.sequence;
    });
}

// One batch per run of consecutive items of one shape.
void FindRuns(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out) {
    out.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!out.empty() && out.back().shape == items[i].shape)
            ++out.back().count;
        else
            out.push_back({items[i].shape, i, 1});
    }
}

float ViewDepth(const RenderView& view, const Mat4& model) {
    return (view.view * model[3]).z;
}

} // namespace

void DrawList::Clear() {
    opaque_.clear();
    shadows_.clear();
    transparent_.clear();
    opaqueBatches_.clear();
    shadowBatches_.clear();
    transparentBatches_.clear();
    staticOpaque_.clear();
    staticOpaqueBatches_.clear();
    staticShadows_.clear();
    staticTransparent_.clear();
    staticMembers_.clear();
    staticPoses_.clear();
    lighting_ = Lighting{};
}

void DrawList::Route(const RenderPart& p, const Mat4& world, const RenderView& view,
                     std::vector<DrawItem>& opaque, std::vector<DrawItem>& shadows,
                     std::vector<DrawItem>& transparent) {
    if (p.color.a <= 0.f) return;
    const Mat4 model = world * p.transform;
    const DrawItem item{p.shape, model, p.color, ViewDepth(view, model), sequence_++};
    if (p.shadow)
        shadows.push_back(item);
    else
        (p.color.a < 1.f ? transparent : opaque).push_back(item);
}

bool DrawList::StaticMembersChanged() const {
    std::size_t k = 0;
    for (RenderComponent* c : components_) {
        if (!c->isStatic) continue;
        if (k >= staticMembers_.size() || staticMembers_[k].get() != c ||
            staticPoses_[k] != c->transform().poseVersion())
            return true;
        ++k;
    }
    return k != staticMembers_.size();
}

void DrawList::RebuildStatic() {
    sequence_ = 0;
    staticMembers_.clear();
    staticPoses_.clear();
    staticOpaque_.clear();
    staticShadows_.clear();
    staticTransparent_.clear();
    const RenderView none;
    for (RenderComponent* c : components_) {
        if (!c->isStatic) continue;
        staticMembers_.push_back(MakeHandle(c));
        parts_.clear();
        c->AppendParts(parts_);
        // Reading the world pose is what makes the next move count the version on.
        const Mat4 world = c->transform().localToWorld();
        staticPoses_.push_back(c->transform().poseVersion());
        for (const RenderPart& p : parts_)
            Route(p, world, none, staticOpaque_, staticShadows_, staticTransparent_);
    }
    staticSequenceEnd_ = sequence_;
    SortByShape(staticOpaque_);
    FindRuns(staticOpaque_, staticOpaqueBatches_);
    ++staticVersion_;
    ++staticRebuilds_;
}

void DrawList::Build(const Scene& scene, const RenderView& view) {
    opaque_.clear();
    shadows_.clear();
    transparent_.clear();
    components_.clear();
    lights_.clear();
    scene.FindComponents(components_);
    scene.FindComponents(lights_);
    lighting_ = lights_.empty() ? Lighting{} : lights_.front()->ToLighting();

    if (staticVersion_ == 0 || StaticMembersChanged()) RebuildStatic();
    // Static parts come first in scene order (they break depth ties first).
    sequence_ = staticSequenceEnd_;
    // Static shadows and see-through parts join this frame's lists (the latter
    // sorted with the view).
    for (const DrawItem& d : staticShadows_)
        shadows_.push_back(d);
    for (DrawItem d : staticTransparent_) {
        d.viewDepth = ViewDepth(view, d.model);
        transparent_.push_back(d);
    }

    for (const RenderComponent* c : components_) {
        if (c->isStatic) continue;
        parts_.clear();
        c->AppendParts(parts_);
        if (parts_.empty()) continue;
        const Mat4 world = c->transform().localToWorld();
        for (const RenderPart& p : parts_)
            Route(p, world, view, opaque_, shadows_, transparent_);
    }
    SortByShape(opaque_);
    SortFarToNear(transparent_);
    FindRuns(opaque_, opaqueBatches_);
    // Every shadow is the same disc, whatever its part's shape said: one batch.
    shadowBatches_.clear();
    if (!shadows_.empty())
        shadowBatches_.push_back(
            {PrimitiveShape::Box, 0, static_cast<std::uint32_t>(shadows_.size())});
    FindRuns(transparent_, transparentBatches_);
}

} // namespace platform
