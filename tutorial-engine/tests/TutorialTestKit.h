#pragma once
// A small world for the tutorial engine's tests: an engine with a preference
// store in a fresh directory, the log captured, and probe steps that write what
// happens to them into the same log, so that one list shows the whole order of
// a hand-over (the engine's own lines included).

#include "tutorial-engine/TutorialNode.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Snippets::Tutorial::Testing {

// A step told from outside when to complete. What it does goes to the log as
// "<name> begin", "<name> poll", "<name> complete".
class ProbeStep : public TutorialStep {
public:
    std::string name;
    bool ready = false;           // completes at its next poll
    bool completeOnBegin = false; // completes inside its own OnBegin
    int bonus = 0;                // added to the store's "bonus" when it completes
    bool quiet = false;           // writes nothing to the log
    int polls = 0;

    void OnUpdate() override {
        ++polls;
        Note("poll");
        if (ready) Complete();
    }

protected:
    void OnBegin() override {
        Note("begin");
        if (completeOnBegin) Complete();
    }
    void OnRestore() override { Note("restore"); }
    void OnComplete() override {
        Note("complete");
        if (bonus != 0 && system->store())
            (void)system->store()->SetInt("bonus", system->store()->GetInt("bonus") + bonus);
    }

private:
    void Note(const char* what) {
        if (!quiet) system->engine().log().Info("{} {}", name, what);
    }
};

// A node of probe steps, named `key`, with steps named key + "." + index.
inline std::shared_ptr<TutorialNode> MakeNode(const std::string& key, int steps) {
    auto node = std::make_shared<TutorialNode>();
    node->SetAssetName(key);
    for (int i = 0; i < steps; ++i) {
        auto step = std::make_shared<ProbeStep>();
        step->name = key + "." + std::to_string(i);
        node->steps.push_back(step);
    }
    return node;
}

inline ProbeStep& Probe(const std::shared_ptr<TutorialNode>& node, int index) {
    return static_cast<ProbeStep&>(*node->steps[static_cast<std::size_t>(index)]);
}

// One run of the game: an engine on the store in `dir`, a system with `nodes`.
// A second World on the same directory is the next start of the program.
struct World {
    World(const std::filesystem::path& dir, const std::vector<std::shared_ptr<TutorialNode>>& all)
        : store(engine.AddService<platform::PreferenceStore>(
              engine.log(), platform::PreferenceStoreSettings{dir})),
          system(engine.scene().CreateObject("Tutorial").AddComponent<TutorialSystem>()) {
        for (const auto& n : all)
            system.nodes.emplace_back(n.get());
    }

    void Frame() { engine.RunFrame(1.f / 60.f); }

    // The text lines logged since the last Clear.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            out.push_back(line.text);
        return out;
    }

    platform::Engine engine;
    platform::LogCapture log{engine.log()};
    platform::PreferenceStore& store;
    TutorialSystem& system;
};

} // namespace Snippets::Tutorial::Testing
