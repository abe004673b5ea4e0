#include "platform/render/DirectionalLight.h"

#include "platform/core/SceneObject.h"

namespace platform {

Lighting DirectionalLight::ToLighting() const {
    Lighting l;
    const Vec3 forward = transform().forward();
    if (glm::length(forward) > math::kNormalizeEpsilon) l.direction = glm::normalize(forward);
    l.color = color * intensity;
    l.ambient = ambient;
    return l;
}

} // namespace platform
