#pragma once
// A multicast notification without arguments: subscribers run in subscription
// order. Adding or removing subscribers while it is raised is safe; the change
// takes effect from the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace StateMachine {

class Signal {
public:
    using Id = std::uint32_t;

    // Returns an id for Remove.
    Id Add(std::function<void()> handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
    }
    bool HasSubscribers() const { return !handlers_.empty(); }

    void Invoke() {
        // A copy, so a handler may subscribe or unsubscribe while we iterate.
        const auto snapshot = handlers_;
        for (const auto& h : snapshot)
            h.call();
    }

private:
    struct Entry {
        Id id;
        std::function<void()> call;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

} // namespace StateMachine
