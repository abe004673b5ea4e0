/*
 * Keeps the live animators as plain pointers, so each must be unregistered before it is destroyed.
 * During a pass the list may grow or gain null entries. It shrinks only outside one.
 */
#include "platform/anim/AnimatorService.h"

#include "platform/anim/Animator.h"

#include <algorithm>

namespace platform {

void AnimatorService::Register(Animator& animator) {
    animators_.push_back(&animator);
}

void AnimatorService::Unregister(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (advancing_) {
        // Keep the indices of the pass: empty the entry now, remove it after.
        *it = nullptr;
        ++holes_;
    } else {
        animators_.erase(it);
    }
}

void AnimatorService::Advance(float deltaTime) {
    advancing_ = true;
    // Fixed before the loop, so animators appended meanwhile wait for the next pass; indexing
    // survives the reallocation an append may cause.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(deltaTime);
    advancing_ = false;
    if (holes_ > 0) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr),
                         animators_.end());
        holes_ = 0;
    }
}

} // namespace platform
