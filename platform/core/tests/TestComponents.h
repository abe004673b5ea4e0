/*
 * Lets tests see which callbacks the engine makes and in what order. Recorders can share one
 * Journal, so its entries show how the calls of several components interleave, and Filter picks
 * out one kind of them.
 */
#pragma once
// Small components that write what happens to them into a shared journal.

#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace platform::test {

using Journal = std::vector<std::string>;

// Records every lifecycle callback as "<tag>.<callback>".
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const char* what) { journal_.push_back(tag_ + "." + what); }
    // A reference, so the journal must outlive the component; declare it before the Engine.
    Journal& journal_;
    std::string tag_;
};

// Same, with an execution order.
template <int Order> class OrderedRecorder : public Recorder {
public:
    static constexpr int kExecutionOrder = Order;
    using Recorder::Recorder;
};

// Only records Update.
class UpdateCounter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Keeps the entries that end in the suffix, in order: ".update" keeps "a.update" and drops
// "a.late". The size check comes first because the unsigned subtraction would wrap for shorter
// entries.
inline std::vector<std::string> Filter(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() >= suffix.size() &&
            e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

} // namespace platform::test
