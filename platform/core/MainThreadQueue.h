#pragma once
// Work deferred to the main thread. Items posted now run when the engine pumps
// the queue (late in the frame); items posted while it pumps run next frame.
// Single-threaded like the rest of the engine: posting is main-thread only.

#include <functional>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) { pending_.push_back(std::move(work)); }
    std::size_t pending() const { return pending_.size(); }

    // Runs every item posted before this call, in posting order.
    void Pump() {
        running_.swap(pending_);
        for (auto& work : running_)
            work();
        running_.clear(); // keeps capacity
    }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace platform
