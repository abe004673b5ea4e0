/*
 * Finds the input service when a step begins, then polls it on every update and completes the step
 * once the watched button or key reads as down.
 */
#include "tutorial-engine/SampleSteps.h"

#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace Snippets::Tutorial {

void InputStep::Begin(TutorialSystem& tutorialSystem) {
    // Set before the base Begin, which calls OnBegin, so input() already answers there.
    input_ = tutorialSystem.engine().GetService<platform::Input>();
    TutorialStep::Begin(tutorialSystem);
}

void TestStep1::OnUpdate() {
    if (input() && input()->GetPointerButton(platform::PointerButton::Primary)) Complete();
}

void TestStep2::OnUpdate() {
    if (input() && input()->GetPointerButton(platform::PointerButton::Secondary)) Complete();
}

void TestStep3::OnUpdate() {
    if (input() && input()->GetKey(platform::KeyCode::Space)) Complete();
}

} // namespace Snippets::Tutorial
