#pragma once
// Timed routines: C++20 coroutines bound to a component.
//
//     platform::Routine Blink() {
//         co_await platform::WaitSeconds{0.5f};   // scaled game time
//         Toggle();
//         co_await platform::NextFrame{};
//     }
//     StartRoutine(Blink());
//
// The first step runs at once inside StartRoutine. "WaitSeconds{n}" resumes in
// the first frame (at the routines phase) in which n seconds of scaled game time
// have passed since the wait began, and never in the frame it began; NextFrame
// resumes next frame. Deactivating the object or destroying the component stops
// its routines; disabling the component does not. A routine stopped while it is
// running finishes its current step and is then dropped.
//
// Write routines as member functions that take their arguments by value: a
// lambda's captures do not live as long as the coroutine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace platform {

class Component;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeTime = 0.0;            // scaled time to resume at (WaitSeconds)
        std::uint64_t wakeAfterFrame = 0; // resume only in a later frame than this

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Names one started routine; empty if the routine could not start.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Owned by the engine; resumes routines in the routines phase of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const struct Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. The owner must be live-able (checked by Component).
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t CountFor(const Component& owner) const;
    std::size_t size() const;

    // Phase 5: resume every routine whose wait is over.
    void ResumeDue();

    const struct Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void RunStep(std::size_t index);
    void Kill(std::size_t index);
    void Compact();

    const struct Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::size_t dead_ = 0;
    int passDepth_ = 0;
};

} // namespace platform
