// gatherton: runs the game. Headless for now: a fixed frame time, a number of
// frames or a driver script.
//
//   gatherton [--scene NAME|FILE] [--headless] [--data-dir DIR] [--seed N]
//             [--dt SECONDS] [--frames N] [--script FILE|-] [--assets DIR]
//             [--screenshot FILE] [--window WxH] [--autoplay] [--debug-tools]
//             [--stand-in-controller] [--verbose]
//   gatherton ids FILE [--houses] [--resources] [--seed N] [--assets DIR]
//
// Exit codes: 0 success, 2 bad command line (a --data-dir that cannot be used too),
// 3 a scene or asset that does not load, 4 a screenshot asked for and not written,
// 5 --autoplay stuck or past its cap.

#include "app/AssetsFolder.h"
#include "app/GameOptions.h"
#include "app/IdsCommand.h"
#include "app/OptionChecks.h"
#include "app/Windowed.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>

#ifndef GATHERTON_ASSETS_DIR
#define GATHERTON_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    CLI::App cli{"Gatherton: gather resources, build up a town."};
    app::GameOptions options;
    // Installed: <prefix>/share/gatherton; in the build tree: the source's assets.
    options.assets = app::DefaultAssetsFolder(GATHERTON_ASSETS_DIR);
    std::string assets = options.assets.string();
    std::string dataDir;
    long long frames = 0;

    cli.add_option("--scene", options.scene,
                   "Scene to run: a name from the scene list or a .json file")
        ->capture_default_str();
    cli.add_flag("--headless", options.headless,
                 "Run without a window (also what happens where no display is available)");
    auto* screenshotOption = cli.add_option(
        "--screenshot", options.screenshot,
        "After --frames N frames, write the last one as a PNG file (needs a window)");
    cli.add_flag("--autoplay", options.autoplay,
                 "The autopilot plays the tutorial (headless without --frames: until it is "
                 "finished; exit 5 when it gets stuck)");
    cli.add_flag("--stand-in-controller", options.standInController,
                 "Send rumbles to a stand-in controller that takes every one and only counts it "
                 "(for tests on machines without a game controller)");
    cli.add_flag("--debug-tools", options.debugTools,
                 "Show the scene's debug tools (frame rate, shortcuts) and their section of the "
                 "F1 overlay");
    cli.add_flag("--check-world", options.checkWorld,
                 "Check the world every frame (walkers, cars and the player on the ground and "
                 "out of buildings, walkers making progress, counters, panels); one line per "
                 "violation, the count last");
    cli.add_flag("--verbose", options.verbose,
                 "Print the information lines on the terminal (by default they go to "
                 "gatherton.log in the data folder; warnings and errors always show)");
    auto* dataDirOption = cli.add_option(
        "--data-dir", dataDir,
        "Folder of the preference store and the log (made when missing; the program stops when "
        "it cannot be used)");
    std::string windowSize;
    cli.add_option("--window", windowSize,
                   "Window size in pixels, WxH (default: 720x1280, made smaller to fit the "
                   "display)")
        ->check([](const std::string& text) { return app::WindowSizeError(text); });
    cli.add_option("--seed", options.seed, "Seed of the global random generator")
        ->check(app::WholeNumberUpTo(std::numeric_limits<std::uint32_t>::max()))
        ->capture_default_str();
    cli.add_option("--dt", options.dt, "Fixed frame time in seconds (headless)")
        ->check(app::NumberFromTo(0.0001, 1.0, "0.0001 to 1"))
        ->capture_default_str();
    auto* framesOption = cli.add_option("--frames", frames,
                                        "Run this many frames, then exit 0 "
                                        "(headless default: 600)")
                             ->check(app::WholeNumber());
    screenshotOption->needs(framesOption);
    cli.add_option("--script", options.script,
                   "Drive the run with JSON lines from FILE, or '-' for standard input; one JSON "
                   "reply per line on standard output");
    cli.add_option("--assets", assets, "Assets folder (config/, templates/, scenes/)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    // Tools that work on files without running the game are added as
    // subcommands here (cli.add_subcommand), each with its own handler.
    app::IdsOptions ids;
    std::uint32_t idsSeed = 0;
    auto* idsCommand = cli.add_subcommand(
        "ids", "Give unique ids to the buy zones and one-time resources of a scene file, keeping "
               "ids that are already unique");
    idsCommand->add_option("FILE", ids.file, "The scene file to rewrite")
        ->required()
        ->check(CLI::ExistingFile);
    idsCommand->add_flag("--houses", ids.houses, "Buy zones (BuyZoneController.id)");
    idsCommand->add_flag("--resources", ids.resources,
                         "One-time resources (ResourceDeSpawner.ids)");
    auto* idsSeedOption =
        idsCommand->add_option("--seed", idsSeed, "Seed of the draws (default: from the system)")
            ->check(app::WholeNumberUpTo(std::numeric_limits<std::uint32_t>::max()));
    std::string idsAssets = options.assets.string();
    idsCommand->add_option("--assets", idsAssets, "Assets folder whose templates the file places")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? app::kExitOk : app::kExitBadCommandLine;
    }
    if (*idsCommand) {
        if (*idsSeedOption) ids.seed = idsSeed;
        ids.assets = idsAssets;
        return app::RunIdsCommand(ids);
    }
    if (*framesOption) options.frames = frames;
    if (!windowSize.empty())
        app::ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
    options.assets = assets;
    options.dataDir = dataDir;
    options.dataDirGiven = dataDirOption->count() > 0;
    return app::RunGame(options);
}
