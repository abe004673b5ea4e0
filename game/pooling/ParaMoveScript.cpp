/*
 * Both ParaMove overloads end in Fly, which stops the object's running tweens, fills the
 * ParaFlight component kept on that object and starts a tween from 0 to 1. Each step of the tween
 * passes its parameter to ParaFlight::Apply, and its end calls ParaFlight::Complete. The state is
 * reused from flight to flight, so an object has one flight at a time.
 */
#include "game/pooling/ParaMoveScript.h"

#include "game/pooling/ParaFlight.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {

// The take-off point in screen mode: the world point under the target's screen
// position, two thirds of the way from the camera to the object beyond the
// target's depth.
platform::Vec3 ScreenStart(platform::Engine& engine, platform::Transform& obj,
                           platform::Vec3 targetPosition) {
    auto* cameras = engine.GetService<platform::CameraService>();
    platform::Camera* camera = cameras ? cameras->main() : nullptr;
    if (!camera) return obj.position();
    const platform::Vec3 screen = camera->WorldToScreenPoint(targetPosition);
    const float distance = glm::length(obj.position() - camera->transform().position());
    // With the object 9 units from the camera, the depth passed is the target's z plus 6.
    return camera->ScreenToWorldPoint(
        platform::Vec3(screen.x, screen.y, targetPosition.z + distance * 2.f / 3.f));
}

void Fly(platform::Transform& obj, platform::SceneObject* target, platform::Vec3 end, float time,
         std::function<void()> onComplete, float width, float height, float depth, bool rect) {
    platform::SceneObject& object = obj.object();
    platform::Engine& engine = object.engine();
    auto* tweens = engine.GetService<platform::TweenService>();
    PLATFORM_ASSERT(tweens, "ParaMove: the engine has no TweenService");
    // This has to come before the fields are filled: an older flight's tween writes through the
    // same ParaFlight and would go on moving the object along the new path.
    tweens->StopTweens(object);

    ParaFlight* flight = &ParaMoveScript::PrepareFlight(object);
    // An empty handle marks a flight to a fixed point, which then relies on end alone.
    flight->target = target ? target->handle() : platform::Handle<platform::SceneObject>();
    flight->end = end;
    flight->start = rect ? ScreenStart(engine, obj, end) : obj.position();
    flight->width = width;
    flight->height = height;
    flight->depth = depth;
    flight->t = 0.f;
    flight->onComplete = std::move(onComplete);

    // Bound to the flying object: it ends silently if the object is destroyed
    // mid-flight, and a new flight of the object replaces it.
    tweens->Float(0.f, 1.f, time, [flight](float t) { flight->Apply(t); })
        .BindTo(object)
        .OnComplete([flight] { flight->Complete(); });
}

} // namespace

ParaFlight& ParaMoveScript::PrepareFlight(platform::SceneObject& object) {
    // Calling this again returns the same component, so preparing an object early and flying it
    // later share one state.
    if (ParaFlight* flight = object.GetComponent<ParaFlight>()) return *flight;
    return object.AddComponent<ParaFlight>();
}

void ParaMoveScript::ParaMove(platform::Transform& obj, platform::Transform& target, float time,
                              std::function<void()> onComplete, float width, float height,
                              float depth, bool rect) {
    // The position passed here is only the first end; the object goes along with it so that the
    // flight can follow it.
    Fly(obj, &target.object(), target.position(), time, std::move(onComplete), width, height, depth,
        rect);
}

void ParaMoveScript::ParaMove(platform::Transform& obj, platform::Vec3 point, float time,
                              std::function<void()> onComplete, float width, float height,
                              float depth, bool rect) {
    Fly(obj, nullptr, point, time, std::move(onComplete), width, height, depth, rect);
}

} // namespace game
