#pragma once
// FigureRenderer: draws a low-poly person (see Figure.h) on its object, in the
// pose its ProceduralMotion gives it (standing at rest without one), and
// carries the figure's tool slot: an object placed in the tool hand every
// time the pose changes, so that a tool copied under it is held and swung.

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/render/Figure.h"
#include "platform/render/RenderComponent.h"

namespace platform {

class FigureRenderer : public RenderComponent {
public:
    // --- Designer fields.
    Vec3 scale{1.f};  // multiplies the figure's own size along the object's local axes
    Vec3 offset{0.f}; // where the figure stands in the object's local space, metres
    Color skin;       // head and hands
    Color shirt;      // body and arms
    Color trousers;   // legs
    Color hair{0.f, 0.f, 0.f, 0.f}; // a cap of hair; alpha 0 (the default): none
    Color hat{0.f, 0.f, 0.f, 0.f};  // a brimmed hat; alpha 0 (the default): none
    float headScale = 1.f;
    // A child of this object, put in the tool hand (none: no tool slot).
    Handle<SceneObject> toolSlot;
    // The slot's turn in the hand, degrees (Euler, as an object's rotation).
    // The engine default hangs a tool from the hand with its head forward
    // while the arm hangs, and points it ahead when the arm is raised 80 degrees.
    Vec3 toolRotation{170.f, 0.f, 0.f};

    // --- Operations.
    void SetPose(const FigurePose& pose);
    const FigurePose& pose() const { return pose_; }

    void Start() override;
    void AppendParts(std::vector<RenderPart>& out) const override;

private:
    void PlaceToolSlot();
    FigurePose pose_;
};

} // namespace platform
