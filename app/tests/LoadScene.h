#pragma once
// Loading a scene written out in a test.

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace app::test {

// Loads `scene` (JSON text, no assets or templates) into the engine's scene;
// a load that fails fails the test with the loader's message.
inline void LoadScene(const platform::ComponentRegistry& registry, platform::Engine& engine,
                      const char* scene) {
    const platform::SceneLoader loader(registry, nullptr, nullptr);
    const auto r = loader.Load(engine.scene(), platform::Json::parse(scene), "scenes/test.json");
    ASSERT_TRUE(r) << r.error;
}

} // namespace app::test
