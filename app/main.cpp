// gatherton: runs the game. Headless for now: a fixed frame time, a frame count.

#include "platform/core/Engine.h"

#include <CLI/CLI.hpp>

#include <cstdint>

int main(int argc, char** argv) {
    CLI::App cli{"Gatherton: gather resources, build up a town."};
    int frames = 600;
    float dt = 1.f / 60.f;
    std::uint32_t seed = 5489u;
    bool headless = true;
    cli.add_option("--frames", frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", dt, "Fixed frame time in seconds (headless)")
        ->check(CLI::Range(0.0001f, 1.f));
    cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_flag("--headless", headless, "Run without a window");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }

    platform::Engine engine({.seed = seed});
    for (int i = 0; i < frames && !engine.quitRequested; ++i)
        engine.RunFrame(dt);
    engine.log().Info("gatherton: ran {} frames headless", engine.time().frameCount);
    return 0;
}
