/*
 * Carries a step through its begin, completion and restore for the system that plays it. Begin and
 * Restore store the system, which completion then needs for its log line and its transaction.
 * Raising CompleteEvent runs the system's hand-over inside Complete.
 */
#include "tutorial-engine/TutorialStep.h"

#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceTransaction.h"
#include "platform/scene/ComponentRegistry.h"

#include <typeinfo>

namespace Snippets::Tutorial {

void TutorialStep::Begin(TutorialSystem& tutorialSystem) {
    // Set before OnBegin, because a step may call Complete from there.
    system = &tutorialSystem;
    Log(true);
    OnBegin();
}

void TutorialStep::Restore(TutorialSystem& tutorialSystem) {
    system = &tutorialSystem;
    OnRestore();
}

void TutorialStep::Prepare() {
    (void)className();
    CompleteEvent.Reserve(1);
}

void TutorialStep::Complete() {
    // Opened ahead of OnComplete so that its writes are covered; a step without a system passes a
    // null store.
    platform::PreferenceTransaction transaction(system ? system->store() : nullptr);
    Log(false);
    OnComplete();
    CompleteEvent.Invoke();
    (void)transaction.Commit(); // a failure is on the log, and nothing of it was kept
}

const std::string& TutorialStep::className() const {
    if (className_.empty()) {
        // The C++ name without its namespaces, as the registry names step classes.
        const std::string full = platform::DemangledName(typeid(*this));
        // "Snippets::Tutorial::TestStep1" is cut two characters past its last "::", leaving
        // "TestStep1"; a name without "::" is kept whole.
        const std::size_t colon = full.rfind("::");
        className_ = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return className_;
}

void TutorialStep::Log(bool begins) {
    if (!system) return;
    system->engine().log().Info("Tutorial step {} {}", className(),
                                begins ? "begins" : "completed");
}

} // namespace Snippets::Tutorial
