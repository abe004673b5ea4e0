/*
 * Passes a component's requests on to the scene and engine, both reached through its object, so
 * object_ must be set first. The flag setters return early when nothing changes; routines go to
 * the engine's scheduler with the component as their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored, as there is no liveness to change yet.
    if (awoken_ && !destroyed_) object_->scene().UpdateLive(*this);
}

void Component::SetSleeping(bool sleeping) {
    if (sleeping_ == sleeping) return;
    sleeping_ = sleeping;
    if (!destroyed_) object_->scene().UpdateRunnable(*this);
}

void Component::WatchObject(bool watch) {
    if (watching_ == watch) return;
    watching_ = watch;
    // The early return keeps the count balanced: watching twice adds one, so a single call with
    // false takes it back.
    if (watch)
        ++object_->watchers_;
    else
        --object_->watchers_;
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy() || destroyed_) {
        engine().log().Error("routine not started: object '{}' is not active in the scene",
                             object_->Path());
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    engine().routines().Stop(id);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

} // namespace platform
