#pragma once
// TutorialSystem: runs a tutorial, an ordered list of nodes of ordered steps.
//
// Begin() starts at the first node whose key is not stored as complete
// (TutorialDataController), at its first step: a node left half-way is played
// again from its start, and steps whose conditions already hold complete at
// their first poll. One step is live at a time; every frame (Update) the live
// step is polled. When it completes, inside its call to Complete():
//   its log line, its OnComplete(), its CompleteEvent
//   -> unsubscribe it and stop polling -> OnStepComplete(step)
//   -> the next index; past the node's last step: the node's key is stored, the
//      index goes back to 0 and the next incomplete node is chosen
//   -> the next step is subscribed, logs, runs OnBegin() -> polling on
//   -> OnStepBegin(next step)
// A step that completes in its own OnBegin hands over at once, from within that
// call. The step that completed from its poll is not polled again in that frame;
// the next one is first polled in the next frame. When every node is complete
// the line "Tutorial passed" is logged and nothing is polled.
//
// At Begin, before any step begins: a node whose `completedWith` lists a key the
// record holds is stored as complete too (a node split in two keeps old records
// valid), and every step of every completed node, in play order, is restored
// (TutorialStep::Restore), so what the town shows after a start follows from
// the stored progress and the live step's begin alone. RestoreCompleted() does
// only that, for a finished tutorial that is not begun.
//
// Each poll, and each hand-over, runs inside one transaction of the preference
// store: what a completing step writes (a bonus credited to the player record,
// its report) and the node's key are committed together, so a kill never keeps
// one without the other. A poll that writes nothing costs no SQL and allocates
// nothing.
//
// Steps belong to their node assets, which outlive the scene: destroying the
// system lets go of the live step (it is not completed).

#include "tutorial-engine/TutorialDataController.h"
#include "tutorial-engine/TutorialNode.h"
#include "tutorial-engine/TutorialStep.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/AssetRef.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace Snippets::Tutorial {

class TutorialSystem : public platform::Component {
public:
    // --- Set in the scene.
    // Every node in play order.
    std::vector<platform::AssetRef<TutorialNode>> nodes;

    // --- Events (with the step).
    platform::Event<TutorialStep&> OnStepBegin;
    platform::Event<TutorialStep&> OnStepComplete;

    // Starts or resumes the tutorial: loads the progress, then begins the first
    // step of the first incomplete node (or logs "Tutorial passed").
    void Begin();
    // Loads the progress and restores the steps of the completed nodes, without
    // beginning a step (for a start whose tutorial is finished).
    void RestoreCompleted();
    // Records the two for inspection; nothing else reads them.
    void TestStep(TutorialNode* node, TutorialStep* step) {
        debugNode = node;
        debugStep = step;
    }

    // --- State, for queries and tests.
    // Begin() was called (RestoreCompleted alone does not begin the tutorial).
    bool begun() const { return begun_; }
    // Every node is complete (false before Begin). Logs nothing.
    bool finished() const;
    const TutorialNode* node() const { return node_; }
    std::int32_t stepIndex() const { return stepIndex_; }
    // The step being polled; null when none is.
    TutorialStep* liveStep() const;
    bool shouldUpdate() const { return shouldUpdate_; }
    const TutorialDataController* dataController() const {
        return dataController_ ? &*dataController_ : nullptr;
    }
    TutorialDataController* dataController() {
        return dataController_ ? &*dataController_ : nullptr;
    }
    // The store that progress goes to and that polls run in a transaction of;
    // null without one.
    platform::PreferenceStore* store() const { return store_; }

    TutorialNode* debugNode = nullptr;
    TutorialStep* debugStep = nullptr;

    // --- Engine callbacks.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // True (and "Tutorial passed" logged) when every node is complete.
    bool IsTutorialCompleted();
    void SelectNode();
    void BeginStep();
    void CompleteStepAndContinue();
    void CompleteStep();
    void ExitStep();
    std::size_t IncompleteNodes() const;
    // Loads the progress, completes the nodes that stored older keys cover,
    // and restores the completed nodes' steps.
    void LoadAndRestore();

    TutorialNode* node_ = nullptr;
    std::int32_t stepIndex_ = 0;
    std::optional<TutorialDataController> dataController_;
    bool shouldUpdate_ = false;
    bool begun_ = false;
    platform::PreferenceStore* store_ = nullptr;
    // The live step's subscription to CompleteEvent.
    TutorialStep* subscribed_ = nullptr;
    platform::SubscriptionId subscription_;
    std::uint64_t stepsBegun_ = 0; // steps begun so far: tells a begin that handed over
};

} // namespace Snippets::Tutorial
