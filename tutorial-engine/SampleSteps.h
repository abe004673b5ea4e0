#pragma once
// Three minimal steps for trying the engine out. Each completes itself from its
// poll while one input is held; their OnBegin and OnComplete do nothing.
//
//   TestStep1   the primary pointer button (left mouse button, a touch)
//   TestStep2   the secondary pointer button (right mouse button)
//   TestStep3   the space key

#include "tutorial-engine/TutorialStep.h"

namespace platform {
class Input;
}

namespace Snippets::Tutorial {

// The input service, found when the step begins (none: the step never completes).
class InputStep : public TutorialStep {
protected:
    const platform::Input* input() const { return input_; }
    void Begin(TutorialSystem& system) override;
    void OnBegin() override {}
    void OnComplete() override {}

private:
    const platform::Input* input_ = nullptr;
};

class TestStep1 : public InputStep {
public:
    void OnUpdate() override;
};

class TestStep2 : public InputStep {
public:
    void OnUpdate() override;
};

class TestStep3 : public InputStep {
public:
    void OnUpdate() override;
};

} // namespace Snippets::Tutorial
