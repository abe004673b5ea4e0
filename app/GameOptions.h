#pragma once
// What the command line asks of a game run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct GameOptions {
    std::string scene = "town";      // a name from the scene list, or a scene file
    std::filesystem::path assets;    // the assets folder (config/, templates/, scenes/)
    std::filesystem::path dataDir;   // the preference store's folder; empty: the default
    bool dataDirGiven = false;       // --data-dir was given: a folder that cannot be used stops
                                     // the run (an empty one too)
    bool verbose = false;            // information lines on stderr, not in DATA_DIR/gatherton.log
    std::uint32_t seed = 5489u;      // global random generator seed
    float dt = 1.f / 60.f;           // fixed frame time, seconds
    std::optional<long long> frames; // frames to run, then exit; headless default 600
    std::string script;              // driver input: a file, "-" for standard input, "" none
    bool headless = false;           // no window even where a display exists
    std::string screenshot;          // PNG file of the last frame (windowed runs)
    bool autoplay = false;           // the autopilot plays the tutorial
    bool standInController = false;  // rumbles go to a stand-in that only counts them
    bool debugTools = false;         // show the scene's debug controls and the overlay's
    bool checkWorld = false;         // the world checker reports what must never be seen
    int windowWidth = 0,
        windowHeight = 0; // --window WxH; 0: the game's size, fitted to the display
};

// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    kExitBadCommandLine = 2,
    kExitLoadFailed = 3,
    kExitScreenshotFailed = 4, // asked for a screenshot, none written (no display, bad file)
    kExitAutoplayStuck = 5,    // --autoplay made no progress for the set time, or ran past its cap
};

// Runs the game as asked; returns the exit code.
int RunGame(const GameOptions& options);

} // namespace app

namespace platform {
class Engine;
}

namespace app {

// Adds the engine services of a game run, in the order they act within a
// frame; the preference store and the analytics outbox live in `dataDir`
// (empty: the default folder).
void AddEngineServices(platform::Engine& engine, const std::filesystem::path& dataDir);

} // namespace app
