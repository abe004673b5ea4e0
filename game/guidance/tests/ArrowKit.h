#pragma once
// The guiding arrow for tests: an arrow object with its model (an animator with
// the bool "Play") anchored on a given object, and a test's view of it.
// Shared by the tutorial and quest tests.

#include "game/guidance/TutorialArrow.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/scene/AssetRef.h"

#include <memory>

namespace game::testing {

struct ArrowKit {
    static constexpr float kForward = 1.5f; // forwardSetting
    static constexpr float kUp = 2.f;       // upSetting
    static constexpr float kNear = 3.f;     // indificationDistance

    platform::AnimatorController controller;
    TutorialArrow* arrow = nullptr;
    platform::SceneObject* model = nullptr;
    platform::Animator* animator = nullptr;

    ArrowKit() {
        controller.parameters = {{"Play", platform::AnimatorParameterType::Bool}};
        controller.states = {{"Hover", 1.f, true, 1.f, {}, {}}};
        controller.defaultState = "Hover";
    }

    // Builds the arrow in `scene` (inside a load or not) anchored on `anchor`.
    // `arrowFirst` makes the arrow before the model's animator, as a scene file
    // that lists the arrow's object before its child does: the arrow wakes first.
    TutorialArrow& Build(platform::Scene& scene, platform::SceneObject& anchor,
                         bool arrowFirst = false) {
        auto& root = scene.CreateObject("GuideArrow");
        if (arrowFirst) arrow = &root.AddComponent<TutorialArrow>();
        model = &scene.CreateObject("Model", &root.transform());
        animator = &model->AddComponent<platform::Animator>();
        animator->controller = platform::AssetRef<platform::AnimatorController>(&controller);
        if (!arrowFirst) arrow = &root.AddComponent<TutorialArrow>();
        arrow->forwardSetting = kForward;
        arrow->upSetting = kUp;
        arrow->indificationDistance = kNear;
        arrow->car = anchor.handle();
        arrow->arrow = model->handle();
        return *arrow;
    }

    bool playing() const { return animator->GetBool("Play"); }
    platform::Vec3 modelPosition() const { return model->transform().position(); }
    float modelScale() const { return model->transform().localScale().x; }
    // The point the arrow points at, or nullopt-like (false) when none.
    bool Target(platform::Vec3& point) const { return arrow->HasTarget(point); }
};

} // namespace game::testing
