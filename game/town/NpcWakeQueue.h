#pragma once
// NpcWakeQueue: the wake-up times of sleeping townspeople, earliest first.
//
// A townsperson with nothing to do but wait (inside a house, or playing an
// animation outside) goes to sleep and asks to be woken at the time its next
// timer runs out; one queue pumped once per frame then does for all of them
// what every one of them would otherwise do every frame. A frame costs one
// comparison while nobody is due, however many sleep.
//
// Each entry carries the ticket its townsperson held when it asked; a
// townsperson that woke for another reason takes a new ticket, so its older
// entry is dropped when it comes due. The heap and the list of those due grow
// while the town warms up and are then reused: pumping allocates nothing.

#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace game {

class CityNPCStateMachine;

class NpcWakeQueue {
public:
    struct Entry {
        double time = 0.0; // scaled game time to wake at, seconds
        std::uint64_t ticket = 0;
        platform::Handle<CityNPCStateMachine> npc;
    };

    void Push(CityNPCStateMachine& npc, double time, std::uint64_t ticket);
    // Takes every entry due at `now` (a microsecond of tolerance, as timed
    // routines have) off the queue, then hands each to `wake` in time order.
    // Entries pushed by `wake` wait for the next call.
    template <class Wake> void WakeDue(double now, Wake&& wake);
    // Empties the queue, handing every entry to `wake` first.
    template <class Wake> void WakeAll(Wake&& wake);

    // Room for `entries` waits at once, so that pushing up to that many allocates nothing.
    void Reserve(std::size_t entries) {
        heap_.reserve(entries);
        due_.reserve(entries);
    }

    std::size_t size() const { return heap_.size(); }
    bool empty() const { return heap_.empty(); }

private:
    void PopInto(std::vector<Entry>& out);

    std::vector<Entry> heap_; // binary min-heap by time
    std::vector<Entry> due_;  // scratch of one WakeDue call
};

template <class Wake> void NpcWakeQueue::WakeDue(double now, Wake&& wake) {
    due_.clear();
    while (!heap_.empty() && heap_.front().time <= now + 1e-6)
        PopInto(due_);
    for (const Entry& e : due_)
        wake(e);
    due_.clear();
}

template <class Wake> void NpcWakeQueue::WakeAll(Wake&& wake) {
    due_.clear();
    while (!heap_.empty())
        PopInto(due_);
    for (const Entry& e : due_)
        wake(e);
    due_.clear();
}

} // namespace game
