/*
 * Plays one frame at a time: Update refreshes what is seen, starts a new plan when the tutorial
 * step changes, checks for progress, lets the planner fill the intent and hands that to Act, which
 * turns it into button clicks and a stick direction. Opening is retried each frame until it
 * succeeds, and nothing else runs before that. Being finished or stuck is final: the stick is
 * released, one report goes out and later frames return at once.
 */
#include "game/autopilot/Autopilot.h"

#include "game/autopilot/AutopilotSettings.h"
#include "game/character/AttackTarget.h"
#include "game/character/CharacterAttackListener.h"
#include "game/resources/ResourceDamageable.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/ui/Button.h"

#include <fmt/format.h>

namespace game {

namespace {
// Stands in when no settings were set. It has static lifetime, so the pointers handed to the
// planner and the steering stay valid.
const AutopilotSettings kDefaults;

float Flat(platform::Vec3 a, platform::Vec3 b) {
    return glm::length(platform::Vec2(a.x - b.x, a.z - b.z));
}
} // namespace

bool Autopilot::Open() {
    std::string why;
    if (!sight_.Open(engine(), why)) return false; // the game starts up in a later frame
    if (!settings) settings = &kDefaults;
    planner_.settings = settings;
    steering_.Open(engine().GetService<platform::Input>(),
                   engine().GetService<platform::NavMeshService>(), settings);
    // The stuck time counts from here, so waiting for the game to start up does not use any of it.
    lastProgress_ = sight_.time;
    open_ = true;
    return true;
}

void Autopilot::OnDisable() {
    // The steering gets its input service in Open, so before that there is no stick to release.
    if (open_) steering_.Stop();
}

void Autopilot::Update() {
    if (finished_ || stuck_) return;
    if (!open_ && !Open()) return;
    sight_.Refresh();
    // reportedStep_ starts at -1, so the first frame begins a plan even at step 0, though only
    // steps above 0 are reported.
    if (sight_.stepNumber != reportedStep_) {
        reportedStep_ = sight_.stepNumber;
        planner_.Begin(sight_);
        if (sight_.stepNumber > 0) Report(AutopilotReport::Kind::Step);
    }
    if (sight_.tutorialFinished) {
        // The flag is set before the report, so a handler that asks finished() already gets true.
        finished_ = true;
        steering_.Stop();
        Report(AutopilotReport::Kind::Finished);
        return;
    }
    WatchProgress();
    if (stuck_) return;
    planner_.Plan(sight_, intent_);
    Act();
}

void Autopilot::WatchProgress() {
    // A change in any of the three restarts the clock. With the default 600 seconds, a last change
    // at second 100 means stuck from second 700.
    if (sight_.stepNumber != lastStep_ || sight_.zonesBought != lastBought_ ||
        sight_.level != lastLevel_) {
        lastStep_ = sight_.stepNumber;
        lastBought_ = sight_.zonesBought;
        lastLevel_ = sight_.level;
        lastProgress_ = sight_.time;
        return;
    }
    if (sight_.time - lastProgress_ < settings->stuckSeconds) return;
    stuck_ = true;
    steering_.Stop();
    // Planning comes after this check, so Why describes the intent of the previous frame, which
    // belongs to the same step.
    Report(AutopilotReport::Kind::Stuck, Why());
}

std::string Autopilot::Why() const {
    std::string why = fmt::format("{}: {}", PlanName(planner_.plan()), intent_.why);
    if (intent_.about >= 0) why += fmt::format(" ({})", intent_.about);
    return fmt::format("{}; nothing moved on for {:.0f} game seconds", why,
                       sight_.time - lastProgress_);
}

void Autopilot::Press(const platform::Handle<platform::Button>& button) {
    // lastClick_ is shared by all buttons, so one click holds back the others too, and the earlier
    // presses in Act take precedence. Its start value of -1e9 lets the first click through.
    if (sight_.time - lastClick_ < settings->clickSeconds || !Sight::Pressable(button)) return;
    lastClick_ = sight_.time;
    button.get()->Click();
}

void Autopilot::Act() {
    const StepPlan plan = planner_.plan();
    // Panels first: what is open on the screen is answered before walking on.
    if (Sight::Pressable(sight_.claimButton)) Press(sight_.claimButton);
    if (Sight::Pressable(sight_.upgradeClose)) {
        if (plan == StepPlan::Upgrade && Sight::Pressable(sight_.woodUpgrade))
            Press(sight_.woodUpgrade);
        else if (plan != StepPlan::Upgrade)
            Press(sight_.upgradeClose);
    }
    if (Sight::Pressable(sight_.shopClose)) {
        if (intent_.about == static_cast<long long>(Corvane::ResourceType::Money) &&
            Sight::Pressable(sight_.shopSellAll))
            Press(sight_.shopSellAll);
        else
            Press(sight_.shopClose);
    }
    if (sight_.driving && plan != StepPlan::HoldWheat && plan != StepPlan::GetInCar)
        Press(sight_.leaveCarButton);
    if (intent_.zone && Sight::Pressable(sight_.buyButton) &&
        Flat(sight_.player, intent_.point) < settings->standRadius * 2.f)
        Press(sight_.buyButton);

    // Buttons above are pressed even while paused; only the walking stops.
    if (sight_.paused) {
        steering_.Stop();
        return;
    }
    switch (intent_.action) {
    case Intent::Action::Idle:
        steering_.Stop();
        return;
    case Intent::Action::Walk:
    case Intent::Action::Stand:
        steering_.Towards(sight_.player, intent_.point, settings->standRadius, sight_.time);
        return;
    case Intent::Action::Break: {
        const ResourceDamageable* resource = intent_.resource.get();
        if (!sight_.driving && resource) {
            // The attack target and the resource are different components, so they are matched by
            // the scene object that carries them.
            if (const CharacterAttackListener* reach = sight_.reach.get())
                for (const auto& target : reach->AttackTargets())
                    if (const AttackTarget* t = target.get();
                        t && &t->object() == &resource->object()) {
                        steering_.Stop(); // in reach: the character swings by itself
                        return;
                    }
        }
        steering_.Towards(sight_.player, intent_.point, settings->standRadius, sight_.time);
        return;
    }
    }
}

void Autopilot::Report(AutopilotReport::Kind kind, std::string why) {
    if (!onReport) return;
    AutopilotReport report;
    report.kind = kind;
    report.stepNumber = sight_.stepNumber;
    if (sight_.stepClass) report.stepClass = *sight_.stepClass;
    report.time = sight_.time;
    report.counters = sight_.counters;
    report.why = std::move(why);
    onReport(report);
}

} // namespace game
