/*
 * SetPose stores the pose and moves the tool slot at once; AppendParts later builds the drawn
 * parts from that same pose.
 */
#include "platform/render/FigureRenderer.h"

#include "platform/core/Engine.h"

namespace platform {

void FigureRenderer::Start() {
    // A slot parented elsewhere is logged, then left unmoved: the hand is computed in this
    // object's space.
    if (SceneObject* slot = toolSlot.get(); slot && slot->transform().parent() != &transform())
        engine().log().Error("FigureRenderer on \"{}\": the tool slot \"{}\" is not its child",
                             object().Path(), slot->Path());
    PlaceToolSlot();
}

void FigureRenderer::SetPose(const FigurePose& pose) {
    pose_ = pose;
    PlaceToolSlot();
}

void FigureRenderer::PlaceToolSlot() {
    SceneObject* slot = toolSlot.get();
    if (!slot || slot->transform().parent() != &transform()) return;
    // The figure's scale moves the hand but does not turn or stretch the tool.
    const FigureHand hand = FigureToolHand(pose_);
    // Scale before offset, as in AppendParts: the resting hand's height 0.76 at scale 2 gives
    // 1.52.
    slot->transform().SetLocalPosition(offset + scale * hand.position);
    // An arm 80 degrees forward turns -80 about X, so the default 170 leaves the tool at 90.
    slot->transform().SetLocalRotation(hand.rotation * math::FromEuler(toolRotation));
}

void FigureRenderer::AppendParts(std::vector<RenderPart>& out) const {
    const FigureLook look{skin.ToVec4(), shirt.ToVec4(), trousers.ToVec4(),
                          headScale,     hair.ToVec4(),  hat.ToVec4()};
    AppendFigure(look, pose_, math::TRS(offset, math::Identity(), scale), out);
}

} // namespace platform
