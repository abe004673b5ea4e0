/*
 * Passes on the direction Input sampled and wakes the listed components when it changes. Awake has
 * to run before Direction, since it fetches the service and signs up for StickMoved; OnDestroy
 * signs off, so Input is not left with a pointer to a destroyed joystick.
 */
#include "platform/input/Joystick.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

void Joystick::Awake() {
    input_ = engine().GetService<Input>();
    PLATFORM_ASSERT(input_, "Joystick: add the Input service to the engine before it wakes");
    input_->AddJoystickListener(*this);
}

void Joystick::OnDestroy() {
    if (input_) input_->RemoveJoystickListener(*this);
}

void Joystick::WakeOnMove(Component& component) {
    for (const auto& h : sleepers_)
        if (h.get() == &component) return;
    sleepers_.push_back(component.handle());
}

void Joystick::StopWaking(Component& component) {
    // Also drops handles that no longer resolve to a component.
    std::erase_if(sleepers_, [&component](const Handle<Component>& h) {
        return h.get() == &component || !h.get();
    });
}

void Joystick::StickMoved() {
    for (const auto& h : sleepers_)
        if (Component* c = h.get()) c->SetSleeping(false);
}

Vec2 Joystick::Direction() const {
    PLATFORM_ASSERT(input_, "Joystick::Direction: read before the joystick woke");
    const Vec2 d = input_->joystick();
    // Compares squares, which spares a root; a push exactly as long as the dead zone still counts.
    return glm::dot(d, d) < deadZone * deadZone ? Vec2(0.f) : d;
}

} // namespace platform
