#include "platform/render/DrawList.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {

void DrawList::Clear() {
    opaque_.clear();
    transparent_.clear();
    lighting_ = Lighting{};
}

void DrawList::Build(const Scene& scene, const RenderView& view) {
    Clear();
    components_.clear();
    lights_.clear();
    scene.FindComponents(components_);
    scene.FindComponents(lights_);
    lighting_ = lights_.empty() ? Lighting{} : lights_.front()->ToLighting();

    std::uint32_t sequence = 0;
    for (const RenderComponent* c : components_) {
        parts_.clear();
        c->AppendParts(parts_);
        if (parts_.empty()) continue;
        const Mat4 world = c->transform().localToWorld();
        for (const RenderPart& p : parts_) {
            if (p.color.a <= 0.f) continue;
            const Mat4 model = world * p.transform;
            const float depth = (view.view * model[3]).z;
            (p.color.a < 1.f ? transparent_ : opaque_)
                .push_back({p.shape, model, p.color, depth, sequence++});
        }
    }
    // Far to near; equal depths keep scene order. (std::sort with a full key:
    // stable_sort would allocate a buffer every frame.)
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.sequence < b.sequence;
    });
}

} // namespace platform
