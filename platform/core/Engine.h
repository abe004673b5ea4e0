#pragma once
// Engine: the frame loop and the services every component reaches.
//
// One frame (RunFrame), in this order:
// clang-format off
//   1. Input is sampled                      (services: SampleInput)
//   2. Pending starts run                    (Scene::RunStarts)
//   3. Physics steps: the scaled-time accumulator is drained in fixed steps;
//      each step runs the physics-step callbacks, then the world steps and
//      sends its contacts                    (services: StepPhysics)
//   4. Frame callbacks                       (Update)
//   5. Timed routines whose wait is over resume
//   6. Animators advance, animation events fire (services: AdvanceAnimators)
//   7. Tweens advance                        (services: AdvanceTweens)
//   8. Late-frame callbacks                  (LateUpdate)
//   9. The main-thread queue is pumped
//  10. Removals take effect; then services end the frame (drawing)
// clang-format on
// A requested scene load happens after step 10.

#include "platform/core/EngineService.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

struct EngineSettings {
    float fixedDeltaTime = 0.02f;       // seconds per physics step
    float maximumDeltaTime = 1.f / 3.f; // clamp of one frame's time, seconds
    std::uint32_t seed = 5489u;         // global random generator seed
};

class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Services every component reaches.
    Log& log() { return log_; }
    Random& random() { return random_; }
    const Time& time() const { return time_; }
    Time& mutableTime() { return time_; } // settings: time scale, fixed step
    MainThreadQueue& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }

    // --- The current scene.
    Scene& scene() { return *scene_; }
    // Tears down the current scene (teardown flag set) and makes a new empty one.
    Scene& NewScene(std::string name);

    // Scene list by index: the program registers how a scene is built; a load
    // requested during a frame happens after that frame's removals.
    using SceneBuilder = std::function<bool(Engine&, int index)>;
    void SetSceneBuilder(SceneBuilder builder, int sceneCount);
    int sceneCount() const { return sceneCount_; }
    void RequestSceneLoad(int index);
    bool sceneLoadPending() const { return pendingSceneLoad_ >= 0; }
    int currentSceneIndex() const { return currentSceneIndex_; }
    // Builds scene `index` now (outside a frame). False when it did not build.
    bool LoadSceneNow(int index);

    // --- Frame.
    // One frame with `rawDeltaSeconds` of real time (clamped, then scaled).
    void RunFrame(float rawDeltaSeconds);
    bool inFrame() const { return inFrame_; }
    // Physics steps taken in the last frame.
    int lastPhysicsSteps() const { return lastPhysicsSteps_; }

    // --- The program around the game. The window (or whatever runs the engine)
    // says when the program leaves the foreground and comes back; services hear
    // each change once (ApplicationPaused). Game time is not stopped by it.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // Tells the services the program is about to quit (ApplicationQuitting), once;
    // the destructor does it when nobody did before.
    void NotifyQuitting();

    // --- Engine services (physics, animators, tweens, input, window...).
    template <class S, class... Args> S& AddService(Args&&... args);
    template <class S> S* GetService() const;

    // --- Application settings the game reads and sets.
    struct Screen {
        int width = 1080;
        int height = 1920;
    };
    Screen& screen() { return screen_; }
    int targetFrameRate = -1; // -1: platform default
    int vSyncCount = 0;
    bool quitRequested = false;

private:
    Log log_;
    Random random_;
    Time time_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceTypes_;
    SceneBuilder sceneBuilder_;
    int sceneCount_ = 0;
    int pendingSceneLoad_ = -1;
    int currentSceneIndex_ = -1;
    double accumulator_ = 0.0;
    int lastPhysicsSteps_ = 0;
    bool inFrame_ = false;
    bool applicationPaused_ = false;
    bool quitNotified_ = false;
    Screen screen_;
};

template <class S, class... Args> S& Engine::AddService(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    services_.push_back(std::move(owned));
    serviceTypes_.emplace_back(typeid(S));
    return ref;
}

template <class S> S* Engine::GetService() const {
    for (std::size_t i = 0; i < services_.size(); ++i)
        if (serviceTypes_[i] == std::type_index(typeid(S)))
            return static_cast<S*>(services_[i].get());
    for (const auto& s : services_)
        if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
}

} // namespace platform
