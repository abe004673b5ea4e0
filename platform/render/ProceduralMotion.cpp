#include "platform/render/ProceduralMotion.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void ProceduralMotion::Start() {
    Animator* a = object().GetComponentInParent<Animator>(true);
    if (!a) {
        engine().log().Error("ProceduralMotion on \"{}\": no Animator on it or its parents",
                             object().Path());
        return;
    }
    animator_ = MakeHandle(a);
    walkIds_.clear();
    attackIds_.clear();
    for (const std::string& s : walkStates)
        walkIds_.push_back(Animator::StringToHash(s));
    for (const std::string& s : attackStates)
        attackIds_.push_back(Animator::StringToHash(s));
    restPosition_ = transform().localPosition();
    swung_ = swingPart ? swingPart : object().handle();
    restRotation_ = swung_->transform().localRotation();
}

// Rises to 1 at the hit (accelerating, as a blow does), then eases back to 0.
float ProceduralMotion::SwingShape(float t, float hit) {
    hit = std::clamp(hit, 0.01f, 0.99f);
    if (t <= hit) return (t / hit) * (t / hit);
    const float back = (t - hit) / (1.f - hit);
    return 1.f - back * back * (3.f - 2.f * back);
}

void ProceduralMotion::LateUpdate() {
    const Animator* a = animator_.get();
    if (!a || !a->hasController()) return;
    const int state = a->currentStateId();
    const float time = a->normalizedTime();
    const auto in = [state](const std::vector<int>& ids) {
        return std::find(ids.begin(), ids.end(), state) != ids.end();
    };

    bob_ = 0.f;
    if (in(walkIds_))
        bob_ = bobHeight * std::abs(std::sin(std::numbers::pi_v<float> * stepsPerPlay * time));
    transform().SetLocalPosition(restPosition_ + Vec3(0.f, bob_, 0.f));

    swing_ = 0.f;
    if (in(attackIds_)) {
        // A looping attack swings on every play; one that holds its last frame rests.
        const float t = a->currentStateLoops() ? time - std::floor(time) : std::min(time, 1.f);
        swing_ = t >= 1.f ? 0.f : swingAngle * SwingShape(t, hitTime);
    }
    if (SceneObject* part = swung_.get())
        part->transform().SetLocalRotation(restRotation_ *
                                           math::AngleAxis(swing_, math::Normalized(swingAxis)));
}

} // namespace platform
