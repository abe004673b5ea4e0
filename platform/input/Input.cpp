/*
 * Keeps one copy of the input state that devices may write at any time and one that frames read,
 * and moves the first into the second in SampleInput. Keys and buttons pass through Feed on the
 * way in and Sample on the way out, which carry press and release bits across the gap, while axes
 * and the pointer hold just the last value fed. Joystick listeners are called from inside the
 * sample, once the new direction is stored.
 */
#include "platform/input/Input.h"

#include "platform/core/Assert.h"
#include "platform/input/Joystick.h"

#include <algorithm>
#include <cmath>

namespace platform {

Input::Input() {
    // In the order of the kHorizontal... ids.
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        AddAxis(name);
}

std::size_t Input::Index(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    PLATFORM_ASSERT(i < static_cast<std::size_t>(kKeyCount), "Input: KeyCode::Count is not a key");
    return i;
}

std::size_t Input::Index(PointerButton button) {
    const auto i = static_cast<std::size_t>(button);
    PLATFORM_ASSERT(i < kButtonCount, "Input: PointerButton::Count is not a button");
    return i;
}

// Acts only on a change, so feeding held again makes no second press. The edge bits pile up until
// Sample: from 0 a press gives 3 (held, down), and a release before the sample turns that into 6
// (down, up).
void Input::Feed(std::uint8_t& fed, bool held) {
    const bool was = Has(fed, kHeld);
    if (held && !was) fed = static_cast<std::uint8_t>(fed | kHeld | kDown);
    if (!held && was) fed = static_cast<std::uint8_t>((fed & ~kHeld) | kUp);
}

// Hands out each edge once: a fed 3 is returned whole and leaves 1, held without down, for the
// next frame.
std::uint8_t Input::Sample(std::uint8_t& fed) {
    const std::uint8_t state = fed;
    fed = static_cast<std::uint8_t>(fed & kHeld);
    return state;
}

float Input::GetAxis(AxisId axis) const {
    if (!axis.valid() || static_cast<std::size_t>(axis.index) >= axes_.size()) return 0.f;
    return axes_[static_cast<std::size_t>(axis.index)].value;
}

AxisId Input::FindAxis(std::string_view name) const {
    for (std::size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name) return {static_cast<int>(i)};
    return {};
}

AxisId Input::AddAxis(std::string_view name) {
    if (const AxisId found = FindAxis(name); found.valid()) return found;
    axes_.push_back({std::string(name), 0.f, 0.f});
    return {static_cast<int>(axes_.size() - 1)};
}

void Input::SetAxis(AxisId axis, float value) {
    PLATFORM_ASSERT(axis.valid() && static_cast<std::size_t>(axis.index) < axes_.size(),
                    "Input::SetAxis: no such axis (use FindAxis or AddAxis)");
    axes_[static_cast<std::size_t>(axis.index)].fed = value;
}

void Input::AddJoystickListener(Joystick& joystick) {
    if (std::find(joystickListeners_.begin(), joystickListeners_.end(), &joystick) ==
        joystickListeners_.end())
        joystickListeners_.push_back(&joystick);
}

void Input::RemoveJoystickListener(Joystick& joystick) {
    std::erase(joystickListeners_, &joystick);
}

void Input::SampleInput(Engine&) {
    Vec2 d = fedJoystick_;
    // A NaN kept here would differ from itself and count as a move on every sample.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) d = Vec2(0.f);
    const float length = glm::length(d);
    const Vec2 before = joystick_;
    joystick_ = length > 1.f ? d / length : d;
    if (joystick_ != before) {
        ++joystickMoves_;
        for (Joystick* j : joystickListeners_)
            j->StickMoved();
    }

    for (std::size_t i = 0; i < keys_.size(); ++i)
        keys_[i] = Sample(fedKeys_[i]);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i] = Sample(fedButtons_[i]);

    // Needs the old position, so it comes before the next line replaces it.
    pointerDelta_ = sampledOnce_ ? fedPointerPosition_ - pointerPosition_ : Vec2(0.f);
    pointerPosition_ = fedPointerPosition_;
    sampledOnce_ = true;

    for (Axis& a : axes_)
        a.value = a.fed;
}

} // namespace platform
