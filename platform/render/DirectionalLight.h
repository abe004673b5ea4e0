#pragma once
// DirectionalLight: the scene's sun. The light shines along its object's
// forward (+Z) direction. The first live one in scene order lights the scene;
// without one the renderer uses the defaults of Lighting.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// What the renderer lights with.
struct Lighting {
    Vec3 direction = glm::normalize(Vec3(0.35f, -0.85f, 0.4f)); // where the light travels, unit
    Vec3 color{0.8f};                                           // RGB, color times intensity
    // Light from the sky and the ground, added to every face: `ambient` to a
    // face turned up, `groundAmbient` to one turned down, blended between.
    Vec3 ambient{0.40f, 0.42f, 0.46f};       // RGB 0..1
    Vec3 groundAmbient{0.40f, 0.42f, 0.46f}; // RGB 0..1
};

class DirectionalLight : public Component {
public:
    // --- Designer fields.
    Color color;            // RGB 0..1 (alpha unused)
    float intensity = 0.8f; // multiplies color
    Color ambient{0.40f, 0.42f,
                  0.46f}; // RGB 0..1, the sky's fill on faces turned up (alpha unused)
    // The fill on faces turned down (light off the ground); the default is the sky's.
    Color groundAmbient{0.40f, 0.42f, 0.46f};

    // The lighting this light gives, from its object's current rotation.
    Lighting ToLighting() const;
};

} // namespace platform
