/*
 * Starts the autopilot in the current scene and turns its reports into printed lines and two
 * flags, finished and stuck. The reports arrive through a callback while the engine runs frames,
 * so the headless loop simply runs frames and looks at the flags between them. The driver command
 * shares one instance between calls and leaves running the frames to other commands such as
 * "step". Destruction detaches the callback, which holds a plain pointer to the object.
 */
#include "app/Autoplay.h"

#include "app/Driver.h"
#include "app/GameOptions.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotRegistration.h"
#include "game/autopilot/AutopilotSettings.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <fmt/format.h>

#include <memory>

namespace app {

namespace {

// Adds up the steps of the tutorial's nodes, skipping null ones; a scene without a tutorial gives
// 0.
int StepCount(platform::Engine& engine) {
    const auto* tutorial = engine.scene().FindComponent<Snippets::Tutorial::TutorialSystem>(
        platform::FindMode::IncludeInactive);
    int count = 0;
    if (tutorial)
        for (const auto& node : tutorial->nodes)
            if (const auto* n = node.get()) count += static_cast<int>(n->Steps().size());
    return count;
}

std::string Counters(const game::AutopilotReport& r) {
    return fmt::format("wood {}, money {}, stone {}, wheat {}", r.counters[0], r.counters[1],
                       r.counters[2], r.counters[3]);
}

} // namespace

// The clocks and the step count are set before the autopilot starts, because its callback reads
// them as soon as a report comes.
Autoplay::Autoplay(platform::Engine& engine, std::FILE* out)
    : engine_(engine), out_(out), wallStart_(std::chrono::steady_clock::now()),
      gameStart_(engine.time().time), steps_(StepCount(engine)) {
    game::StartAutopilot(engine_, [this](const game::AutopilotReport& r) {
        std::string line;
        switch (r.kind) {
        case game::AutopilotReport::Kind::Step:
            line = fmt::format("autoplay: step {}/{} {} at {:.1f} s: {}", r.stepNumber, steps_,
                               r.stepClass, r.time, Counters(r));
            break;
        case game::AutopilotReport::Kind::Finished: {
            finished_ = true;
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_)
                    .count();
            // Game time counts from construction, so a scene that had already run 20 s and
            // finishes at 120 s reports 100 s.
            const double game = r.time - gameStart_;
            line = fmt::format("autoplay: tutorial finished at {:.1f} game s in {:.2f} wall s "
                               "({:.1f} times real time): {}",
                               game, wall, wall > 0 ? game / wall : 0.0, Counters(r));
            break;
        }
        case game::AutopilotReport::Kind::Stuck:
            stuck_ = true;
            line = fmt::format("autoplay: stuck in step {}/{} {} at {:.1f} s: {}", r.stepNumber,
                               steps_, r.stepClass.empty() ? "(none)" : r.stepClass, r.time, r.why);
            break;
        }
        std::fprintf(out_, "%s\n", line.c_str());
        // Flushed per report so that progress shows at once even when the output is a pipe or a
        // file.
        std::fflush(out_);
    });
}

Autoplay::~Autoplay() {
    // The autopilot may outlive this (a scene keeps it): it reports to nobody then.
    if (auto* autopilot =
            engine_.scene().FindComponent<game::Autopilot>(platform::FindMode::IncludeInactive))
        autopilot->onReport = nullptr;
}

int Autoplay::RunHeadless(float dt) {
    const game::Autopilot* autopilot = engine_.scene().FindComponent<game::Autopilot>();
    const game::AutopilotSettings defaults;
    // The reference may bind to the local defaults, which therefore have to live as long as the
    // loop below.
    const game::AutopilotSettings& settings =
        autopilot && autopilot->settings ? *autopilot->settings : defaults;
    while (!finished_ && !stuck_ && !engine_.quitRequested) {
        // The cap is checked before a frame runs and measured from construction; passing it
        // returns the stuck code at once, without the closing frames.
        if (engine_.time().time - gameStart_ > settings.capSeconds) {
            std::fprintf(out_, "autoplay: not finished within %.0f game seconds\n",
                         static_cast<double>(settings.capSeconds));
            return kExitAutoplayStuck;
        }
        engine_.RunFrame(dt);
    }
    // A few more frames for the saves the last step raised.
    for (int i = 0; i < 10 && !engine_.quitRequested; ++i)
        engine_.RunFrame(dt);
    return stuck_ ? kExitAutoplayStuck : kExitOk;
}

void AddAutoplayCommands(Driver& driver) {
    platform::Engine& engine = driver.engine();
    // std::function needs a copyable handler and unique_ptr is not, so the shared_ptr lets copies
    // of the handler share one Autoplay.
    auto autoplay = std::make_shared<std::unique_ptr<Autoplay>>();
    driver.AddCommand("autoplay", [&engine, autoplay](const Json& c) {
        const bool on = Driver::RequireBool(c, "on");
        if (on && !*autoplay) {
            *autoplay = std::make_unique<Autoplay>(engine, stderr);
        } else if (!on && *autoplay) {
            // Stopped before the reset, so a report raised while stopping still finds a live
            // object.
            game::StopAutopilot(engine);
            autoplay->reset();
        }
        // The reply describes the state after the change: switching off answers false for all
        // three.
        const Autoplay* a = autoplay->get();
        return Driver::Ok(
            {{"on", a != nullptr}, {"finished", a && a->finished()}, {"stuck", a && a->stuck()}});
    });
}

} // namespace app
