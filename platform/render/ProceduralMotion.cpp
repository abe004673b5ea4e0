#include "platform/render/ProceduralMotion.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/FigureRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
// Fills `ids` with the hashes of `names`, unless it holds them already: at load
// the fields are read before Awake and Start finds nothing to redo; a component
// made in code gets its names after Awake, and Start hashes them then.
void HashStates(const std::vector<std::string>& names, std::vector<int>& ids) {
    const bool same =
        ids.size() == names.size() &&
        std::equal(names.begin(), names.end(), ids.begin(),
                   [](const std::string& n, int id) { return Animator::StringToHash(n) == id; });
    if (same) return;
    ids.clear();
    ids.reserve(names.size());
    for (const std::string& n : names)
        ids.push_back(Animator::StringToHash(n));
}
} // namespace

void ProceduralMotion::Awake() {
    HashStateNames();
}

void ProceduralMotion::HashStateNames() {
    HashStates(walkStates, walkIds_);
    HashStates(attackStates, attackIds_);
    HashStates(cheerStates, cheerIds_);
}

void ProceduralMotion::Start() {
    Animator* a = object().GetComponentInParent<Animator>(true);
    if (!a) {
        engine().log().Error("ProceduralMotion on \"{}\": no Animator on it or its parents",
                             object().Path());
        return;
    }
    animator_ = MakeHandle(a);
    HashStateNames(); // names set in code after Awake
    if (FigureRenderer* f = object().GetComponent<FigureRenderer>()) figure_ = MakeHandle(f);
    restPosition_ = transform().localPosition();
    swung_ = swingPart ? swingPart : object().handle();
    restRotation_ = swung_->transform().localRotation();
}

FigureMotionSettings ProceduralMotion::Settings() const {
    return {stepsPerPlay, bobHeight,     strideAngle, armSwingAngle, swingAngle,
            hitTime,      cheerArmAngle, hopHeight,   hopsPerPlay};
}

void ProceduralMotion::LateUpdate() {
    const Animator* a = animator_.get();
    if (!a || !a->hasController()) return;
    const int state = a->currentStateId();
    const float time = a->normalizedTime();
    const auto in = [state](const std::vector<int>& ids) {
        return std::find(ids.begin(), ids.end(), state) != ids.end();
    };

    const FigureMotionSettings settings = Settings();
    pose_ = {};
    if (in(walkIds_)) {
        pose_ = WalkPose(settings, time);
    } else if (in(attackIds_)) {
        // A looping attack swings on every play; one that holds its last frame rests.
        const float t = a->currentStateLoops() ? time - std::floor(time) : std::min(time, 1.f);
        pose_ = SwingPose(settings, t);
    } else if (in(cheerIds_)) {
        pose_ = CheerPose(settings, time);
    }
    bob_ = pose_.lift;
    swing_ = pose_.toolArm;
    transform().SetLocalPosition(restPosition_ + Vec3(0.f, bob_, 0.f));

    if (FigureRenderer* figure = figure_.get()) {
        figure->SetPose(pose_);
        return;
    }
    if (SceneObject* part = swung_.get())
        part->transform().SetLocalRotation(restRotation_ *
                                           math::AngleAxis(swing_, math::Normalized(swingAxis)));
}

} // namespace platform
