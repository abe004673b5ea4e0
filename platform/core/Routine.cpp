/*
 * Runs coroutines in steps on behalf of their owning components. Start takes over the coroutine
 * frame and runs it to its first wait; the wait stores its wake conditions in the promise, and
 * ResumeDue tests them on later passes. Stopped or finished routines leave an empty entry behind,
 * so indices stay valid until the outermost pass compacts the list.
 */
#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& t = p.scheduler->time();
    // A wait of 0.5 begun at time 10 in frame 600 wakes at 10.5, and not before frame 601 even if
    // the wait is zero.
    p.wakeTime = t.time + static_cast<double>(seconds);
    p.wakeAfterFrame = t.frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = 0.0;
    p.wakeAfterFrame = p.scheduler->time().frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // Must be set before the first step, because the waits read the clock through it.
    h.promise().scheduler = this;
    const std::uint64_t id = nextId_++;
    // The entry and the owner's count must exist before the step runs, since the routine may
    // finish or be stopped within it.
    entries_.push_back(Entry{h, &owner, id, false, false});
    owner.routineCount_++;
    RunStep(entries_.size() - 1);
    return RoutineId{id};
}

void RoutineScheduler::RunStep(std::size_t index) {
    entries_[index].running = true;
    Routine::Handle h = entries_[index].handle;
    h.resume();
    // The vector may have grown during the step; go through the index again.
    Entry& e = entries_[index];
    e.running = false;
    if (e.stopRequested || h.done()) Kill(index);
}

// May run twice for one routine. Stopping a running one releases the owner and sets the request;
// RunStep then calls again, finds no owner to count down, and frees the frame.
void RoutineScheduler::Kill(std::size_t index) {
    Entry& e = entries_[index];
    if (!e.handle) return;
    // Let go of the owner first: it may be on its way to destruction.
    if (e.owner) e.owner->routineCount_--;
    e.owner = nullptr;
    if (e.running) {
        e.stopRequested = true; // dropped when the step returns
        return;
    }
    Routine::Handle h = e.handle;
    // Cleared before the frame is destroyed, so a destructor in it that stops routines finds this
    // entry already empty.
    e.handle = {};
    ++dead_;
    h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    // Ids start at 1, so an empty id matches nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id.value && entries_[i].handle) {
            Kill(i);
            return;
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner && entries_[i].handle) Kill(i);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : entries_)
        if (e.id == id.value) return e.handle && !e.stopRequested;
    return false;
}

std::size_t RoutineScheduler::CountFor(const Component& owner) const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.owner == &owner && e.handle && !e.stopRequested) ++n;
    return n;
}

std::size_t RoutineScheduler::size() const {
    return entries_.size() - dead_;
}

void RoutineScheduler::ResumeDue() {
    ++passDepth_;
    const std::size_t count = entries_.size(); // routines started during the pass wait
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.handle || e.running || e.stopRequested) continue;
        const auto& p = e.handle.promise();
        if (time_.frameCount <= p.wakeAfterFrame) continue;
        // A microsecond of tolerance absorbs the rounding of summed float frame times.
        if (time_.time + 1e-6 < p.wakeTime) continue;
        RunStep(i);
    }
    --passDepth_;
    // Erasing in a nested pass would shift the indices the outer one still uses.
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (dead_ == 0) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
    dead_ = 0;
}

} // namespace platform
