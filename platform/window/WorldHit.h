#pragma once
// Hit tests of rectangles that stand in the world (world canvases), against
// the view they were drawn with.
//
// The pointer's ray starts on the view's near plane and runs into the view
// (perspective or orthographic alike, from the inverse of the drawn matrices).
// A rectangle is hit where the ray crosses its plane inside its four world
// corners, which carry every rotation and scale of its object and parents.

#include "platform/camera/Ray.h"
#include "platform/core/Math.h"
#include "platform/render/RenderView.h"

namespace platform {

class RectTransform;

// A picture as it was drawn: the view, and its size in pixels.
struct DrawnView {
    RenderView view;
    int width = 0;
    int height = 0;
};

// The ray through `pixel` (origin bottom-left) of the drawn picture.
Ray PointerRay(const DrawnView& drawn, Vec2 pixel);

// Distance along `ray` at which it meets the rectangle, edges included; a
// negative value when it misses, runs along it (the rectangle seen edge on),
// meets it behind the near plane, or when the rectangle is not drawn because
// a corner of it lies behind the viewer.
float HitWorldRect(const RectTransform& rect, const DrawnView& drawn, const Ray& ray);

} // namespace platform
