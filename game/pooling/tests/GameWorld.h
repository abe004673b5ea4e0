#pragma once
// A small world for gameplay tests: an engine with the real tween, camera and
// scene-file services, a registry with the engine's and the game's components,
// and templates given as JSON text.

#include "game/pooling/PoolingRegistration.h"

#include "platform/camera/CameraRegistration.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFiles.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace game::testing {

struct GameWorld {
    explicit GameWorld(const std::function<void(platform::ComponentRegistry&)>& registerMore = {}) {
        platform::RegisterUiComponents(registry);
        platform::RegisterCameraComponents(registry);
        RegisterPoolingComponents(registry);
        if (registerMore) registerMore(registry);
        engine = std::make_unique<platform::Engine>();
        cameras = &engine->AddService<platform::CameraService>();
        tweens = &engine->AddService<platform::TweenService>(*engine);
        files = &engine->AddService<platform::SceneFiles>(registry, std::filesystem::path());
    }

    // Adds a template named `name` whose root object is the JSON `object`.
    platform::TemplateRef AddTemplate(const std::string& name, const std::string& object) {
        const auto r = files->templates().LoadDocuments(
            {{name, "templates/" + name + ".json",
              platform::Json::parse("{\"object\": " + object + "}")}});
        EXPECT_TRUE(r.ok()) << r.error;
        return platform::TemplateRef(files->templates().FindTemplate(name));
    }

    // Adds the template file `file` under the name `name`.
    platform::TemplateRef AddTemplateFile(const std::string& name,
                                          const std::filesystem::path& file) {
        std::ifstream in(file);
        EXPECT_TRUE(in) << "cannot read " << file;
        const auto r = files->templates().LoadDocuments(
            {{name, "templates/" + name + ".json", platform::Json::parse(in)}});
        EXPECT_TRUE(r.ok()) << r.error;
        return platform::TemplateRef(files->templates().FindTemplate(name));
    }

    platform::Scene& scene() { return engine->scene(); }
    platform::SceneObject& Object(const std::string& name,
                                  platform::SceneObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(dt);
    }
    // Frames until `seconds` of game time passed.
    void Run(float seconds, float dt = 0.02f) {
        const double end = engine->time().time + seconds - 1e-6;
        while (engine->time().time < end)
            engine->RunFrame(dt);
    }

    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Engine> engine;
    platform::CameraService* cameras = nullptr;
    platform::TweenService* tweens = nullptr;
    platform::SceneFiles* files = nullptr;
};

} // namespace game::testing
