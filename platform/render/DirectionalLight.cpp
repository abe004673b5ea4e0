/*
 * Turns the light's designer fields and its object's rotation into the plain Lighting values the
 * renderer reads.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/SceneObject.h"

namespace platform {

Lighting DirectionalLight::ToLighting() const {
    Lighting l;
    const Vec3 forward = transform().forward();
    // A forward too short to normalize leaves Lighting's default direction in place.
    if (glm::length(forward) > math::kNormalizeEpsilon) l.direction = glm::normalize(forward);
    l.color = Vec3(color.r, color.g, color.b) * intensity;
    l.ambient = Vec3(ambient.r, ambient.g, ambient.b);
    l.groundAmbient = Vec3(groundAmbient.r, groundAmbient.g, groundAmbient.b);
    return l;
}

} // namespace platform
