#pragma once
// Planner: what the autopilot does next, decided from what the player sees.
// The live tutorial step says what is asked (its class picks a plan, its block
// in TutorialConfigurations the places); the zones, their prices and the
// counters say whether to buy now or to gather first. After the tutorial the
// town's remaining zones are bought, nearest affordable first.

#include "framework/ResourceTypes.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>

namespace platform {
class SceneObject;
}

namespace game {

class AutopilotSettings;
class BuyZoneController;
class ResourceDamageable;
class Sight;
class TutorialZone;

// The kinds of step, each with its own plan.
enum class StepPlan {
    None,        // no step live: keep building the town
    Wait,        // nothing to do but wait (the helper camera, a step that ends by itself)
    ClearZone,   // break every resource of the step's tutorial zone
    BuyOne,      // buy the step's zone
    BuildHouses, // buy zones until the count is reached
    Claim,       // empty the helpers' first container
    WalkTo,      // walk up to the step's target
    HoldStone,   // hold a stone amount
    HoldMoney,   // hold a money amount: pick up dropped money
    Upgrade,     // open the upgrade station, buy the wood helpers' level
    CloseUpgrade,
    GetInCar,
    HoldWheat, // drive the car through the wheat
    LeaveCar,
};

// Chooses the plan of a step class; None for a name it does not know.
StepPlan PlanOf(const std::string& stepClass);
const char* PlanName(StepPlan plan);

// What to do this frame.
struct Intent {
    enum class Action { Idle, Walk, Break, Stand } action = Action::Idle;
    platform::Vec3 point{0.f};
    platform::Handle<ResourceDamageable> resource; // Break
    const BuyZoneController* zone = nullptr;       // Stand in it to buy
    // Why, for the message when the autopilot is stuck: a fixed phrase and
    // what it is about (a zone id, a resource kind).
    const char* why = "";
    long long about = -1;
};

class Planner {
public:
    // Set before the first Begin; must outlive the planner.
    const AutopilotSettings* settings = nullptr;
    // A new step is live (or none): picks its plan and finds its places once.
    void Begin(const Sight& sight);
    StepPlan plan() const { return plan_; }
    // Plans this frame; `intent` is overwritten.
    void Plan(Sight& sight, Intent& intent);

private:
    void ClearZone(Sight& sight, Intent& intent);
    void BuyOne(Sight& sight, Intent& intent);
    void BuildTown(Sight& sight, Intent& intent);
    void BuyOrGather(Sight& sight, const BuyZoneController& zone, Intent& intent);
    void Gather(Sight& sight, Corvane::ResourceType type, Intent& intent);
    void PickUpMoney(Sight& sight, Intent& intent);
    void EnterCar(Sight& sight, Intent& intent);
    void PlanStep(Sight& sight, Intent& intent);
    // A walk whose straight way crosses the entry ring of a car other than the
    // step's goes first to a point beside that ring.
    void AvoidOtherRings(const Sight& sight, Intent& intent) const;
    static const BuyZoneController* ZoneAt(const Sight& sight, const platform::SceneObject* target);

    StepPlan plan_ = StepPlan::None;
    platform::Handle<TutorialZone> stepZone_;
    platform::Handle<platform::SceneObject> stepTarget_;
    const BuyZoneController* stepBuyZone_ = nullptr;
    // Entering a car: a ring entered while the car cools down does not fill,
    // so after a while in it the player steps back out (towards where the
    // step found it) and in again.
    platform::Vec3 stepStart_{0.f};
    double inRingSince_ = -1.0;
    bool steppingOut_ = false;
};

// Where a player stands to buy a zone: its trigger spot.
platform::Vec3 StandPoint(const BuyZoneController& zone);

} // namespace game
