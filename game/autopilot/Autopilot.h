#pragma once
// Autopilot: plays the game through the player's own input. Each frame it
// looks at what a player sees (Sight), decides what the live tutorial step
// asks for (Planner), holds the joystick along a path of the navigation mesh
// (Steering) and presses buttons that are shown and interactable. It never
// writes the player record, moves nothing itself and calls no gameplay code.
//
// It reports each tutorial step as it is reached, the end of the tutorial
// (the record says it is finished), and, when nothing has moved on for the
// settings' stuck time, where it is stuck and why.

#include "game/autopilot/Planner.h"
#include "game/autopilot/Sight.h"
#include "game/autopilot/Steering.h"

#include "platform/core/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class AutopilotSettings;

struct AutopilotReport {
    enum class Kind { Step, Finished, Stuck } kind = Kind::Step;
    int stepNumber = 0;
    // Empty: no step live. The tutorial's own name of the step, valid while the
    // report is handled (a report of a step allocates nothing).
    std::string_view stepClass;
    double time = 0.0; // game seconds
    std::array<std::int32_t, kResourceKinds> counters{};
    std::string why; // Stuck: the plan, what it does and what about
};

class Autopilot : public platform::Component {
public:
    // Set before the first frame. The settings must outlive the component.
    const AutopilotSettings* settings = nullptr;
    std::function<void(const AutopilotReport&)> onReport;

    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }

    void Update() override;
    void OnDisable() override;

private:
    bool Open();
    void Report(AutopilotReport::Kind kind, std::string why = {});
    void Act();
    void Press(const platform::Handle<platform::Button>& button);
    void WatchProgress();
    std::string Why() const;

    Sight sight_;
    Planner planner_;
    Steering steering_;
    Intent intent_;
    bool open_ = false;
    bool finished_ = false;
    bool stuck_ = false;
    int reportedStep_ = -1;
    // Progress: the step, the purchases and the level last seen, and when they moved.
    int lastStep_ = -1;
    std::size_t lastBought_ = 0;
    std::int32_t lastLevel_ = 0;
    double lastProgress_ = 0.0;
    double lastClick_ = -1e9;
};

} // namespace game
