/*
 * Adds the "sounds" command, which reports the audio and haptics services' counts both as totals
 * and as the change since the previous ask. A block shared with the command's lambda remembers the
 * last ask. The services are looked up at each call, and either may be absent.
 */
#include "app/FeedbackCommands.h"

#include "app/Driver.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"

#include <memory>
#include <string>

namespace app {

namespace {

// Every effect's count, by name, less what `since` held (and `since` brought up to date).
Json Counts(const platform::EffectCounts& now, platform::EffectCounts* since = nullptr) {
    Json out = Json::object();
    for (const auto& [effect, name] : platform::kEffectNames) {
        const std::size_t i = platform::Index(effect);
        // With 5 counted now and 3 at the last ask this gives 2; an ask straight after gives 0.
        out[std::string(name)] = now[i] - (since ? (*since)[i] : 0);
        if (since) (*since)[i] = now[i];
    }
    return out;
}

} // namespace

void AddFeedbackCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    struct Asked {
        platform::EffectCounts played{}, rumbled{};
    };
    // A shared pointer lets the lambda, which is not mutable, still update the counts it
    // remembers.
    auto asked = std::make_shared<Asked>();
    driver.AddCommand("sounds", [&engine, asked](const Json&) {
        const platform::EffectCounts none{};
        const auto* audio = engine.GetService<platform::AudioService>();
        const auto* haptics = engine.GetService<platform::Haptics>();
        const platform::EffectCounts& played = audio ? audio->played() : none;
        const platform::EffectCounts& rumbled = haptics ? haptics->made() : none;
        return Driver::Ok({{"device", audio && audio->deviceOpen()},
                           {"playing", audio ? audio->Playing() : 0},
                           {"played", Counts(played, &asked->played)},
                           {"total", Counts(played)},
                           {"rumbles", Counts(rumbled, &asked->rumbled)},
                           {"rumblesTotal", Counts(rumbled)}});
    });
}

} // namespace app
