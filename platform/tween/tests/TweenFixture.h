#pragma once
// An engine with a tween service, and a way to run frames of a fixed length.

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <string>
#include <vector>

namespace platform::test {

struct TweenFixture {
    Engine engine;
    TweenService& tweens = engine.AddService<TweenService>(engine);
    std::vector<std::string> journal;

    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            engine.RunFrame(dt);
    }
    SceneObject& Object(const char* name = "Object") { return engine.scene().CreateObject(name); }
};

} // namespace platform::test
