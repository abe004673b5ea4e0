#pragma once
// `--autoplay` and the driver's "autoplay" command: the autopilot plays the
// tutorial; its progress is printed one line per step.
//
//   autoplay: step 5/30 TutorialFifthState at 84.2 s: wood 12, money 0, stone 0, wheat 0
//   autoplay: tutorial finished at 1234.5 game s in 11.8 wall s (104.6 times real time)
//   autoplay: stuck in step 17/30 TutorialEarnedUpgradeMoney at 900.0 s: <why>

#include <chrono>
#include <cstdio>

namespace platform {
class Engine;
}

namespace app {

class Driver;

// Turns the autopilot on in the live scene; its lines go to `out`.
class Autoplay {
public:
    Autoplay(platform::Engine& engine, std::FILE* out);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;
    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }

    // Headless: frames of `dt` until the tutorial is finished, the autopilot is
    // stuck, or the settings' cap of game seconds has passed. Returns the exit code.
    int RunHeadless(float dt);

private:
    platform::Engine& engine_;
    std::FILE* out_;
    std::chrono::steady_clock::time_point wallStart_;
    double gameStart_ = 0.0;
    bool finished_ = false;
    bool stuck_ = false;
    int steps_ = 0; // the tutorial's step count, for the lines
};

// Adds {"cmd":"autoplay","on":true|false} -> {"ok":true,"on":B,"finished":F,"stuck":S}.
void AddAutoplayCommands(Driver& driver);

} // namespace app
