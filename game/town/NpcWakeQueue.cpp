#include "game/town/NpcWakeQueue.h"

#include "game/town/CityNPCStateMachine.h"

#include <algorithm>

namespace game {

namespace {
// std::push_heap builds a max-heap: "later" is "less" so the earliest is on top.
bool Later(const NpcWakeQueue::Entry& a, const NpcWakeQueue::Entry& b) {
    return a.time > b.time;
}
} // namespace

void NpcWakeQueue::Push(CityNPCStateMachine& npc, double time, std::uint64_t ticket) {
    heap_.push_back(Entry{time, ticket, npc.handleAs<CityNPCStateMachine>()});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void NpcWakeQueue::PopInto(std::vector<Entry>& out) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    out.push_back(std::move(heap_.back()));
    heap_.pop_back();
}

} // namespace game
