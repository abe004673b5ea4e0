#include "platform/render/DrawList.h"

#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>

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

// The ground cell a static part's centre lies in, as a sortable key. Cells
// are centred on the origin, so a small scene around it takes one.
std::int64_t Cell(const DrawItem& item) {
    const auto cell = [](float metres) {
        return static_cast<std::int64_t>(std::floor(metres / DrawList::kStaticCell + 0.5f));
    };
    return cell(item.model[3].z) * (std::int64_t(1) << 32) + cell(item.model[3].x);
}

// Static parts by cell, then shape, then scene order; one batch per run of a
// cell and a shape, with the run's bounds.
void GroupStatic(std::vector<DrawItem>& items, std::vector<DrawBatch>& batches,
                 std::vector<WorldBounds>& bounds) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const std::int64_t ca = Cell(a), cb = Cell(b);
        if (ca != cb) return ca < cb;
        if (a.shape != b.shape) return a.shape < b.shape;
        return a.sequence < b.sequence;
    });
    batches.clear();
    bounds.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const WorldBounds b = UnitBoxBounds(items[i].model);
        if (i > 0 && items[i - 1].shape == items[i].shape && Cell(items[i - 1]) == Cell(items[i])) {
            ++batches.back().count;
            bounds.back() = Union(bounds.back(), b);
        } else {
            batches.push_back({items[i].shape, i, 1});
            bounds.push_back(b);
        }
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
    staticBounds_.clear();
    visibleStatic_.clear();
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
    if (!MayShow(model)) return;
    const DrawItem item{p.shape, model, p.color, ViewDepth(view, model), sequence_++};
    if (p.shadow)
        shadows.push_back(item);
    else
        (p.color.a < 1.f ? transparent : opaque).push_back(item);
}

bool DrawList::MayShow(const Mat4& model) const {
    return !frustum_ || frustum_->MayShow(UnitBoxBounds(model));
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
    GroupStatic(staticOpaque_, staticOpaqueBatches_, staticBounds_);
    visibleStatic_.reserve(staticOpaqueBatches_.size());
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

    // The static batch is built whole, whatever the view.
    frustum_ = nullptr;
    if (staticVersion_ == 0 || StaticMembersChanged()) RebuildStatic();
    const ViewFrustum frustum(view.projection * view.view);
    if (cullToView) frustum_ = &frustum;
    visibleStatic_.clear();
    for (std::size_t i = 0; i < staticOpaqueBatches_.size(); ++i)
        if (!frustum_ || frustum_->MayShow(staticBounds_[i]))
            visibleStatic_.push_back(staticOpaqueBatches_[i]);
    // Static parts come first in scene order (they break depth ties first).
    sequence_ = staticSequenceEnd_;
    // Static shadows and see-through parts join this frame's lists (the latter
    // sorted with the view).
    for (const DrawItem& d : staticShadows_)
        if (MayShow(d.model)) shadows_.push_back(d);
    for (DrawItem d : staticTransparent_) {
        if (!MayShow(d.model)) continue;
        d.viewDepth = ViewDepth(view, d.model);
        transparent_.push_back(d);
    }

    std::size_t considered = staticShadows_.size() + staticTransparent_.size();
    for (const RenderComponent* c : components_) {
        if (c->isStatic) continue;
        parts_.clear();
        c->AppendParts(parts_);
        if (parts_.empty()) continue;
        considered += parts_.size();
        const Mat4 world = c->transform().localToWorld();
        for (const RenderPart& p : parts_)
            Route(p, world, view, opaque_, shadows_, transparent_);
    }
    // Culled, a list holds what this view shows; room for everything keeps a
    // turn towards a busier part of the scene from growing it.
    for (std::vector<DrawItem>* list : {&opaque_, &shadows_, &transparent_})
        if (list->capacity() < considered) list->reserve(considered);
    for (std::vector<DrawBatch>* list : {&opaqueBatches_, &transparentBatches_})
        if (list->capacity() < considered) list->reserve(considered);
    SortByShape(opaque_);
    SortFarToNear(transparent_);
    FindRuns(opaque_, opaqueBatches_);
    // Every shadow is the same disc, whatever its part's shape said: one batch.
    shadowBatches_.clear();
    if (!shadows_.empty())
        shadowBatches_.push_back(
            {PrimitiveShape::Box, 0, static_cast<std::uint32_t>(shadows_.size())});
    FindRuns(transparent_, transparentBatches_);
    frustum_ = nullptr;
}

} // namespace platform
