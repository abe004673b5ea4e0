#pragma once
// Event<Args...>: a multicast event. Subscribers run in subscription order.
//
//     platform::Event<int> changed;
//     auto id = changed.Subscribe([](int v) { ... });
//     changed.Invoke(3);
//     changed.Unsubscribe(id);
//
// Subscribing or unsubscribing inside a handler is safe: a handler added during
// an invocation first runs at the next one; one removed during an invocation is
// not called after its removal (its function object is kept alive until the
// invocation ends, so a handler may remove itself). Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id{nextId_++};
        // While invoking, the list must not move under the running handler.
        (depth_ ? added_ : handlers_).push_back({id, std::move(handler), false});
        return id;
    }

    // Removes one subscriber; false when it was not subscribed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (h.id == id && !h.removed) {
                    h.removed = true;
                    ++removed_;
                    Settle();
                    return true;
                }
        return false;
    }

    // Room for `subscribers` subscriptions, so that subscribing up to that many
    // (outside an invocation, or inside one) allocates nothing beyond the handlers'
    // own function objects.
    void Reserve(std::size_t subscribers) {
        handlers_.reserve(subscribers);
        added_.reserve(subscribers);
    }
    void UnsubscribeAll() {
        for (auto* list : {&handlers_, &added_})
            for (auto& h : *list)
                if (!h.removed) {
                    h.removed = true;
                    ++removed_;
                }
        Settle();
    }

    // True while `id` is subscribed (not yet removed).
    bool IsSubscribed(SubscriptionId id) const {
        for (const auto* list : {&handlers_, &added_})
            for (const auto& h : *list)
                if (h.id == id) return !h.removed;
        return false;
    }

    bool HasSubscribers() const { return subscriberCount() > 0; }
    std::size_t subscriberCount() const { return handlers_.size() + added_.size() - removed_; }

    // Calls every subscriber in subscription order (nothing when there are none).
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (!handlers_[i].removed) handlers_[i].handler(args...);
        --depth_;
        Settle();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool removed;
    };
    // Outside any invocation: drop removed entries, append those added meanwhile.
    void Settle() {
        if (depth_ != 0) return;
        if (removed_) {
            std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
            std::erase_if(added_, [](const Entry& e) { return e.removed; });
            removed_ = 0;
        }
        for (auto& e : added_)
            handlers_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> handlers_;
    std::vector<Entry> added_;
    std::uint64_t nextId_ = 1;
    std::size_t removed_ = 0;
    int depth_ = 0;
};

} // namespace platform
