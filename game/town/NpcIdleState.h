#pragma once
// NpcIdleState: the townsperson is inside a house. Its model is switched off on
// entry and on again on exit, so it is hidden exactly while the state lasts.

#include "statemachine/State.h"

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class NpcIdleState : public StateMachine::State {
public:
    explicit NpcIdleState(platform::Handle<platform::SceneObject> renderObject)
        : renderObject(std::move(renderObject)) {}

    void OnStateEnter() override { Show(false); }
    void OnStateExit() override { Show(true); }

private:
    void Show(bool shown) {
        if (platform::SceneObject* model = renderObject.get()) model->SetActive(shown);
    }

    platform::Handle<platform::SceneObject> renderObject; // the visible model
};

} // namespace game
