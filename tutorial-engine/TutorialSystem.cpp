#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PreferenceTransaction.h"

#include <algorithm>

namespace Snippets::Tutorial {

void TutorialSystem::Awake() {
    store_ = engine().GetService<platform::PreferenceStore>();
}

void TutorialSystem::Begin() {
    if (!store_) store_ = engine().GetService<platform::PreferenceStore>();
    // Begun again: the step that was live lets go first, so it is never subscribed twice.
    ExitStep();
    begun_ = true;
    // A first step that completes in its own begin writes as a poll would.
    platform::PreferenceTransaction transaction(store_);
    LoadAndRestore();
    if (!IsTutorialCompleted()) {
        SelectNode();
        BeginStep();
    }
    (void)transaction.Commit();
}

void TutorialSystem::RestoreCompleted() {
    if (!store_) store_ = engine().GetService<platform::PreferenceStore>();
    ExitStep();
    platform::PreferenceTransaction transaction(store_);
    LoadAndRestore();
    (void)transaction.Commit();
}

void TutorialSystem::LoadAndRestore() {
    dataController_.emplace(store_, engine().log());
    // Room for every node's completion and every step prepared, so that playing
    // the tutorial allocates nothing of its own.
    std::size_t longest = 0;
    for (const auto& n : nodes) {
        if (!n) continue;
        longest = std::max(longest, n->Key().size());
        for (const auto& step : n->Steps())
            if (step) step->Prepare();
    }
    dataController_->Reserve(nodes.size(), longest);
    for (const auto& n : nodes) {
        if (!n || dataController_->HasKey(n->Key())) continue;
        for (const std::string& former : n->completedWith)
            if (dataController_->HasKey(former)) {
                dataController_->CompleteNode(n->Key());
                break;
            }
    }
    for (const auto& n : nodes)
        if (n && dataController_->HasKey(n->Key()))
            for (const auto& step : n->Steps())
                step->Restore(*this);
}

void TutorialSystem::Update() {
    if (!shouldUpdate_ || !node_) return;
    platform::PreferenceTransaction transaction(store_);
    node_->Steps()[static_cast<std::size_t>(stepIndex_)]->OnUpdate();
    (void)transaction.Commit(); // a failure is on the log, and nothing of the poll was kept
}

void TutorialSystem::OnDestroy() {
    ExitStep();
}

std::size_t TutorialSystem::IncompleteNodes() const {
    std::size_t count = 0;
    for (const auto& n : nodes)
        if (n && !dataController_->HasKey(n->Key())) ++count;
    return count;
}

bool TutorialSystem::finished() const {
    return dataController_ && IncompleteNodes() == 0;
}

TutorialStep* TutorialSystem::liveStep() const {
    return shouldUpdate_ && node_ ? node_->Steps()[static_cast<std::size_t>(stepIndex_)].get()
                                  : nullptr;
}

bool TutorialSystem::IsTutorialCompleted() {
    if (IncompleteNodes() != 0) return false;
    engine().log().Info("Tutorial passed");
    return true;
}

void TutorialSystem::SelectNode() {
    for (const auto& n : nodes)
        if (n && !dataController_->HasKey(n->Key())) {
            node_ = n.get();
            return;
        }
}

void TutorialSystem::BeginStep() {
    if (IsTutorialCompleted()) return;
    TutorialStep& step = *node_->Steps()[static_cast<std::size_t>(stepIndex_)];
    subscribed_ = &step;
    subscription_ = step.CompleteEvent.Subscribe([this] { CompleteStepAndContinue(); });
    const std::uint64_t begun = ++stepsBegun_;
    step.Begin(*this);
    // The step may have completed inside its Begin and handed over already: then
    // the hand-over has begun the step live now (polling it, its event raised),
    // or finished the tutorial, and nothing is left to do here.
    if (stepsBegun_ != begun || !subscribed_) return;
    shouldUpdate_ = true;
    OnStepBegin.Invoke(*node_->Steps()[static_cast<std::size_t>(stepIndex_)]);
}

void TutorialSystem::CompleteStepAndContinue() {
    CompleteStep();
    BeginStep();
}

void TutorialSystem::CompleteStep() {
    TutorialStep& step = *node_->Steps()[static_cast<std::size_t>(stepIndex_)];
    ExitStep();
    OnStepComplete.Invoke(step);
    ++stepIndex_;
    if (static_cast<std::size_t>(stepIndex_) >= node_->Steps().size()) {
        dataController_->CompleteNode(node_->Key());
        stepIndex_ = 0;
        SelectNode();
    }
}

void TutorialSystem::ExitStep() {
    if (subscribed_) subscribed_->CompleteEvent.Unsubscribe(subscription_);
    subscribed_ = nullptr;
    subscription_ = {};
    shouldUpdate_ = false;
}

} // namespace Snippets::Tutorial
