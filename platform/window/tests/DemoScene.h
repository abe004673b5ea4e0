#pragma once
// A small scene built in code for the window's tests and benchmark: a ground
// plane, a few colored primitives and models in known places, a sun, and a
// view looking at them.

#include "platform/render/RenderView.h"

namespace platform {
class Scene;
}

namespace platform::demo {

// Where the known objects stand, and their colors.
inline constexpr Vec3 kRedBoxPosition{-2.f, 0.75f, 2.f}; // centre, a 1.5 m box
inline constexpr Vec4 kRed{0.9f, 0.1f, 0.1f, 1.f};
inline constexpr Vec3 kBlueBoxPosition{2.5f, 0.75f, 2.f}; // centre, a 1.5 m box
inline constexpr Vec4 kBlue{0.1f, 0.2f, 0.9f, 1.f};
// A half see-through white box floating between the view and the blue box.
inline constexpr Vec3 kGhostPosition{1.875f, 3.5625f, -2.f};
inline constexpr float kGhostAlpha = 0.5f;
inline constexpr Vec4 kGround{0.35f, 0.62f, 0.25f, 1.f};

// Builds the scene; `fillers` more scenery objects (trees, rocks, wheat) stand
// in rows behind the known objects.
void Build(Scene& scene, int fillers = 0);
// The view the tests look through.
LookAtViewSource View();

} // namespace platform::demo
