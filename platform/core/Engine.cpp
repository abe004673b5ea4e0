/*
 * Runs the frame loop and owns the current scene and the services. RunFrame advances the clock,
 * then drives the scene's phases and the service hooks in a fixed order; a load requested
 * meanwhile waits until the frame is over. A load replaces the old scene with an empty one, which
 * the registered builder then fills.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace platform {

// The scene is made before the members declared after it, services_ among them, so Scene's
// constructor must not use those.
Engine::Engine(const EngineSettings& settings)
    : random_(settings.seed), routines_(time_), scene_(std::make_unique<Scene>(*this, "Untitled")) {
    time_.fixedDeltaTime = settings.fixedDeltaTime;
    time_.maximumDeltaTime = settings.maximumDeltaTime;
}

Engine::~Engine() {
    NotifyQuitting();
    // Components may still talk to services while they are torn down.
    for (auto& s : services_)
        s->SceneUnloading(*this, *scene_);
    scene_->TearDown();
    // Left to reverse declaration order, services_ would be destroyed before scene_; doing it here
    // keeps them until the scene is gone.
    scene_.reset();
    services_.clear();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    for (auto& s : services_)
        s->ApplicationPaused(*this, paused);
}

void Engine::NotifyQuitting() {
    if (quitNotified_) return;
    quitNotified_ = true;
    for (auto& s : services_)
        s->ApplicationQuitting(*this);
}

Scene& Engine::NewScene(std::string name) {
    for (auto& s : services_)
        s->SceneUnloading(*this, *scene_);
    scene_->TearDown(); // while scene() still answers the old scene
    scene_ = std::make_unique<Scene>(*this, std::move(name));
    // Leftover time from the old scene must not bring the new one's first physics step forward.
    accumulator_ = 0.0;
    return *scene_;
}

void Engine::SetSceneBuilder(SceneBuilder builder, int sceneCount) {
    sceneBuilder_ = std::move(builder);
    sceneCount_ = sceneCount;
}

void Engine::RequestSceneLoad(int index) {
    if (!sceneBuilder_ || index < 0 || index >= sceneCount_) {
        log_.Error("scene load: no scene with index {} (the scene list has {})", index,
                   sceneCount_);
        return;
    }
    // A later request in the same frame overwrites an earlier one, so only the last index loads.
    if (inFrame_)
        pendingSceneLoad_ = index;
    else
        LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int index) {
    pendingSceneLoad_ = -1;
    if (!sceneBuilder_ || index < 0 || index >= sceneCount_) {
        log_.Error("scene load: no scene with index {} (the scene list has {})", index,
                   sceneCount_);
        return false;
    }
    NewScene("");
    const bool ok = sceneBuilder_(*this, index);
    // When the builder fails the old scene is already gone: the new one stays current, while
    // currentSceneIndex_ keeps its former value.
    if (ok) {
        currentSceneIndex_ = index;
        for (auto& s : services_)
            s->SceneLoaded(*this, *scene_);
    }
    return ok;
}

void Engine::RunFrame(float rawDeltaSeconds) {
    inFrame_ = true;
    const float clamped = std::clamp(rawDeltaSeconds, 0.f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = clamped;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += clamped;
    ++time_.frameCount;
    Scene& scene = *scene_;
    scene.RebuildListsIfNeeded();

    // 1. Input.
    for (auto& s : services_)
        s->SampleInput(*this);
    // 2. Pending starts.
    scene.RunStarts();
    // 3. Physics steps. A tiny tolerance keeps summed frame times such as
    //    3 x 0.02 s from losing a step to rounding.
    accumulator_ += time_.deltaTime;
    lastPhysicsSteps_ = 0;
    const double step = time_.fixedDeltaTime;
    // With a 0.02 step and an empty accumulator, a 0.05 frame takes two steps and carries 0.01
    // over. A step of zero would never drain it, hence the first test.
    while (step > 0.0 && accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        scene.RunFixedUpdate();
        for (auto& s : services_)
            s->StepPhysics(*this, time_.fixedDeltaTime);
        time_.inFixedStep = false;
        ++lastPhysicsSteps_;
    }
    // The tolerance can let the last step overdraw by up to 1e-7.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    // 4. Frame callbacks.
    scene.RunUpdate();
    // 5. Timed routines.
    routines_.ResumeDue();
    // 6. Animators.
    for (auto& s : services_)
        s->AdvanceAnimators(*this, time_.deltaTime);
    // 7. Tweens.
    for (auto& s : services_)
        s->AdvanceTweens(*this);
    // 8. Late-frame callbacks.
    scene.RunLateUpdate();
    // 9. Deferred work.
    mainThread_.Pump();
    // 10. Removals, then the end of the frame (drawing).
    scene.ApplyRemovals();
    for (auto& s : services_)
        s->EndFrame(*this);
    inFrame_ = false;

    if (pendingSceneLoad_ >= 0) LoadSceneNow(pendingSceneLoad_);
}

} // namespace platform
