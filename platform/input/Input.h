#pragma once
// Input: the state of the joystick, pointer buttons, keys and named axes for
// the current frame.
//
// Two sides. Devices (the window, the headless driver, tests) feed it through
// the Set... calls at any time; components read it through the getters. The
// fed state is sampled once, at the input slot at the very start of each frame
// (EngineService::SampleInput), so every callback of a frame, physics steps
// included, reads the same values, and what was fed before a frame is what that
// frame reads.
//
// "Down" and "Up" are true in the one frame that samples a press or a release.
// A press and release fed between two samples are both reported in that frame
// (down and up true, held false), so a quick tap is never lost.
//
//     engine.AddService<Input>();
//     input_ = engine().GetService<Input>();          // in Awake
//     const Vec2 d = input_->joystick();               // each frame

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Names one axis; look it up once by name (FindAxis), then read it by id.
struct AxisId {
    int index = -1;
    bool valid() const { return index >= 0; }
};

// Pointer buttons: the primary one is the left mouse button or a touch.
enum class PointerButton : std::uint8_t { Primary, Secondary, Middle, Count };

class Joystick;

class Input : public EngineService {
public:
    // Axes every Input has, by these ids: "Horizontal" and "Vertical" (-1..1:
    // left/right, down/up), "Mouse X" and "Mouse Y" (pointer movement this frame).
    static constexpr AxisId kHorizontal{0};
    static constexpr AxisId kVertical{1};
    static constexpr AxisId kMouseX{2};
    static constexpr AxisId kMouseY{3};

    Input();

    // --- Reading: the state sampled at the start of this frame.
    // The on-screen joystick: x right, y up; zero when released, length at most 1.
    Vec2 joystick() const { return joystick_; }
    // Samples whose joystick differed from the one before, so far.
    std::uint64_t joystickMoves() const { return joystickMoves_; }

    bool GetKey(KeyCode key) const { return Has(keys_[Index(key)], kHeld); }
    bool GetKeyDown(KeyCode key) const { return Has(keys_[Index(key)], kDown); }
    bool GetKeyUp(KeyCode key) const { return Has(keys_[Index(key)], kUp); }

    bool GetPointerButton(PointerButton b) const { return Has(buttons_[Index(b)], kHeld); }
    bool GetPointerButtonDown(PointerButton b) const { return Has(buttons_[Index(b)], kDown); }
    bool GetPointerButtonUp(PointerButton b) const { return Has(buttons_[Index(b)], kUp); }
    // Pixels, origin bottom-left; the movement since the previous frame.
    Vec2 pointerPosition() const { return pointerPosition_; }
    Vec2 pointerDelta() const { return pointerDelta_; }

    // The axis's value; 0 for an invalid id.
    float GetAxis(AxisId axis) const;
    // The id of a named axis; invalid when there is none by that name.
    AxisId FindAxis(std::string_view name) const;
    // Adds a named axis (value 0), or finds the one of that name.
    AxisId AddAxis(std::string_view name);

    // Whether the pointer is held in the window and hidden (a request the
    // window carries out).
    bool cursorLocked() const { return cursorLocked_; }
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }

    // --- Feeding: takes effect when the next frame samples.
    // Longer directions are shortened to length 1; non-finite ones read as released.
    void SetJoystick(Vec2 direction) { fedJoystick_ = direction; }
    void ReleaseJoystick() { fedJoystick_ = Vec2(0.f); }
    void SetKey(KeyCode key, bool held) { Feed(fedKeys_[Index(key)], held); }
    void SetPointerButton(PointerButton b, bool held) { Feed(fedButtons_[Index(b)], held); }
    void SetPointerPosition(Vec2 pixels) { fedPointerPosition_ = pixels; }
    // The value stays until it is set again.
    void SetAxis(AxisId axis, float value);

    // --- Joystick components told of each sample whose joystick moved (see
    // Joystick::WakeOnMove); a still stick tells nobody.
    void AddJoystickListener(Joystick& joystick);
    void RemoveJoystickListener(Joystick& joystick);

    // --- Engine slot.
    void SampleInput(Engine&) override;

private:
    // Bits of a key's or button's state.
    enum : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    static bool Has(std::uint8_t state, std::uint8_t bit) { return (state & bit) != 0; }
    static std::size_t Index(KeyCode key);
    static std::size_t Index(PointerButton button);
    // Records a change of a fed key or button, keeping presses and releases that
    // happen between two samples.
    static void Feed(std::uint8_t& fed, bool held);
    static std::uint8_t Sample(std::uint8_t& fed);

    static constexpr std::size_t kButtonCount = static_cast<std::size_t>(PointerButton::Count);

    struct Axis {
        std::string name;
        float fed = 0.f;
        float value = 0.f;
    };

    // Sampled, read during the frame.
    Vec2 joystick_{0.f};
    std::uint64_t joystickMoves_ = 0;
    std::vector<Joystick*> joystickListeners_;
    std::array<std::uint8_t, kKeyCount> keys_{};
    std::array<std::uint8_t, kButtonCount> buttons_{};
    Vec2 pointerPosition_{0.f};
    Vec2 pointerDelta_{0.f};
    std::vector<Axis> axes_;
    bool cursorLocked_ = false;
    bool sampledOnce_ = false; // the first sample has no previous pointer position

    // Fed, waiting for the next sample.
    Vec2 fedJoystick_{0.f};
    std::array<std::uint8_t, kKeyCount> fedKeys_{};
    std::array<std::uint8_t, kButtonCount> fedButtons_{};
    Vec2 fedPointerPosition_{0.f};
};

} // namespace platform
