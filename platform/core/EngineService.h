#pragma once
// A service plugs a subsystem (physics, animators, tweens, input, drawing) into
// the fixed slots of the frame. The engine calls services in the order they were
// added. See Engine.h for where each slot sits in the frame.

namespace platform {

class Engine;
class Scene;

class EngineService {
public:
    virtual ~EngineService() = default;

    // Phase 1: sample input devices.
    virtual void SampleInput(Engine&) {}
    // Phase 3, once per physics step, after the physics-step callbacks of the
    // components: advance the simulation by `step` seconds and send contacts.
    virtual void StepPhysics(Engine&, float /*step*/) {}
    // Phase 6: advance animators by the scaled frame time; fire animation events.
    virtual void AdvanceAnimators(Engine&, float /*deltaTime*/) {}
    // Phase 7: advance tweens (they read scaled and unscaled time from the engine).
    virtual void AdvanceTweens(Engine&) {}
    // After removals: draw, present, collect frame statistics.
    virtual void EndFrame(Engine&) {}
    // The current scene is about to be torn down / a new scene was created.
    virtual void SceneUnloading(Engine&, Scene&) {}
    virtual void SceneLoaded(Engine&, Scene&) {}
    // The program left the foreground (`paused`: minimised, hidden, lost the
    // focus) or came back; told once per change, between or inside frames.
    virtual void ApplicationPaused(Engine&, bool /*paused*/) {}
    // The program is about to quit: told once, before the scene is torn down.
    virtual void ApplicationQuitting(Engine&) {}
};

} // namespace platform
