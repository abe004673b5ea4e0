#pragma once
// The buy-zone field with the quest flow: the routine host and the quest flow
// in the Game state, the quest panel with its two anchor points, the guiding
// arrow anchored on the player, and a stand-in tutorial that notes its Begin.
// The flow reports the level's start itself. Frames are 1/16 s (exact in binary).

#include "game/economy/tests/BuyZoneField.h"
#include "game/guidance/tests/ArrowKit.h"
#include "game/quests/ITutorialBegin.h"
#include "game/quests/QuestStateMachine.h"
#include "game/resources/ResourceDamageable.h"

#include "framework/CoroutineControllerSystem.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

class RecordingTutorial : public platform::Component, public ITutorialBegin {
public:
    int begun = 0;
    int restored = 0;
    void Begin() override { ++begun; }
    void RestoreCompleted() override { ++restored; }
};

struct QuestPanelView {
    platform::SceneObject* panel = nullptr;
    platform::Text* title = nullptr;
    platform::Text* progress = nullptr;
    platform::Image* icon = nullptr;
    platform::Image* bar = nullptr;
    platform::SceneObject* from = nullptr;
    platform::SceneObject* to = nullptr;
};

struct QuestField : BuyZoneField, ::testing::Test {
    static constexpr float kDt = 1.f / 16.f;
    static constexpr platform::Vec3 kFrom{0.f, -200.f, 0.f};
    static constexpr platform::Vec3 kTo{0.f, 300.f, 0.f};
    static constexpr platform::Vec3 kStartScale{0.25f};

    ArrowKit kit;
    TutorialArrow* arrow = nullptr;
    QuestStateMachine* flow = nullptr;
    Corvane::CoroutineControllerSystem* host = nullptr;
    RecordingTutorial* tutorial = nullptr;
    QuestPanelView view;
    bool standInTutorial = true; // set before the start: false leaves the scene's own tutorial

    // Builds the field with `zoneSpecs` and starts the game.
    void StartQuests(std::vector<ZoneSpec> zoneSpecs = {}) {
        specs = std::move(zoneSpecs);
        levelStartReported = true;
        onGameBuilt = [this](platform::SceneObject& game) { AddQuests(game); };
        Start();
    }

    void AddQuests(platform::SceneObject& game) {
        platform::Scene& scene = world->engine.scene();
        host = &scene.CreateObject("Routines", &game.transform())
                    .AddComponent<Corvane::CoroutineControllerSystem>();
        if (standInTutorial)
            tutorial = &scene.CreateObject("Tutorial").AddComponent<RecordingTutorial>();
        arrow = &kit.Build(scene, world->body->object());

        auto& canvas = scene.CreateObject("QuestCanvas");
        view.from = &scene.CreateObject("From", &canvas.transform());
        view.from->transform().SetPosition(kFrom);
        view.to = &scene.CreateObject("To", &canvas.transform());
        view.to->transform().SetPosition(kTo);
        view.panel = &scene.CreateObject("QuestPanel", &canvas.transform());
        view.panel->SetActive(false);
        const auto part = [&](const char* name) -> platform::SceneObject& {
            return scene.CreateObject(name, &view.panel->transform());
        };
        view.title = &part("Title").AddComponent<platform::Text>();
        view.progress = &part("Progress").AddComponent<platform::Text>();
        view.icon = &part("Icon").AddComponent<platform::Image>();
        view.bar = &part("Bar").AddComponent<platform::Image>();

        flow = &scene.CreateObject("Quests", &game.transform()).AddComponent<QuestStateMachine>();
        flow->questUI = {view.title->handleAs<platform::Text>(),
                         view.progress->handleAs<platform::Text>(),
                         view.icon->handleAs<platform::Image>(),
                         view.bar->handleAs<platform::Image>(), view.panel->handle()};
        flow->questUIAnimationConfiguration = {view.from->handle(), view.to->handle(), kStartScale};
    }

    void Run(int frames) { Frames(frames, kDt); }
    // Frames until `seconds` of game time passed.
    void RunFor(float seconds) { Run(static_cast<int>(seconds / kDt + 0.5f)); }

    // A resource standing at `at`, as a tutorial zone lists it.
    platform::Handle<ResourceDamageable> Resource(const std::string& name, platform::Vec3 at) {
        platform::Scene& scene = engine().scene();
        scene.BeginLoad();
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<ResourceDamageable>();
        scene.EndLoad();
        return r.handleAs<ResourceDamageable>();
    }
    void Break(const platform::Handle<ResourceDamageable>& r) {
        engine().scene().DestroyImmediate(r->object());
    }
};

} // namespace game::testing
