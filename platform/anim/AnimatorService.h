#pragma once
// AnimatorService: advances every live Animator once per frame, in the
// animators' slot (phase 6: after frame callbacks and routines, before tweens
// and late-frame callbacks), by the scaled frame time; animation events fire
// from there. It also keeps the table of methods events may call.

#include "platform/anim/AnimationEventMethods.h"
#include "platform/core/EngineService.h"

#include <vector>

namespace platform {

class Animator;

class AnimatorService : public EngineService {
public:
    AnimationEventMethods& eventMethods() { return methods_; }
    const AnimationEventMethods& eventMethods() const { return methods_; }

    // Advances every live animator by `deltaTime` seconds. Animators that become
    // live during the pass start advancing next frame; those that stop being live
    // are skipped.
    void Advance(float deltaTime);
    void AdvanceAnimators(Engine&, float deltaTime) override { Advance(deltaTime); }
    std::size_t animatorCount() const { return animators_.size() - holes_; }

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    AnimationEventMethods methods_;
    std::vector<Animator*> animators_; // live animators in the order they became live
    std::size_t holes_ = 0;            // entries emptied during a pass, removed after it
    bool advancing_ = false;
};

} // namespace platform
