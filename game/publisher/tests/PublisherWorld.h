#pragma once
// A small world for the publisher tests: an engine with a preference store and
// the SDK stand-in, both in a fresh directory, and the log captured.

#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/RecordingPublisherSdk.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game::testing {

struct PublisherWorld {
    explicit PublisherWorld(const std::filesystem::path& dir)
        : store(engine.AddService<platform::PreferenceStore>(
              engine.log(), platform::PreferenceStoreSettings{dir})),
          sdk(engine.AddService<RecordingPublisherSdk>(
              engine, dir / RecordingPublisherSdk::kOutboxFileName)) {}

    // A helper on its own object, started (so its start-up calls are made).
    PellmarkHelper& StartedHelper() {
        auto& helper = engine.scene().CreateObject("Publisher").AddComponent<PellmarkHelper>();
        engine.RunFrame(kFrame);
        return helper;
    }
    // Frames until the game clock reads at least `seconds`.
    void RunUntil(double seconds) {
        while (engine.time().time < seconds)
            engine.RunFrame(kFrameLong);
    }

    // The calls received from number `from` on, by their "call" name.
    std::vector<std::string> CallNames(std::uint64_t from = 0) const {
        std::vector<std::string> out;
        for (std::uint64_t i = from; i < sdk.callCount(); ++i)
            out.push_back(sdk.CallAt(i)->call);
        return out;
    }
    // The calls of one kind, in order.
    std::vector<SdkCall> CallsOf(const std::string& call) const {
        std::vector<SdkCall> out;
        for (std::uint64_t i = sdk.firstKept(); i < sdk.callCount(); ++i)
            if (sdk.CallAt(i)->call == call) out.push_back(*sdk.CallAt(i));
        return out;
    }

    static constexpr float kFrame = 1.f / 60.f;
    static constexpr float kFrameLong = 0.25f;

    platform::Engine engine;
    platform::LogCapture log{engine.log()};
    platform::PreferenceStore& store;
    RecordingPublisherSdk& sdk;
};

} // namespace game::testing
