/*
 * Turns the live tutorial step into one intent per frame: what to do, where to go and why. Begin
 * runs when the step changes and looks up the step's plan, zone and target once; Plan then runs
 * each frame and rebuilds the intent from the current sight, so a goal that has gone is replaced
 * by the next best one. Buying falls back to gathering, and gathering money to picking up stacks.
 * Walking goals are finally bent around the entry rings of cars that are not wanted. Clicking and
 * steering are left to the caller, which reads the intent.
 */
#include "game/autopilot/Planner.h"

#include "game/autopilot/AutopilotSettings.h"
#include "game/autopilot/Sight.h"
#include "game/economy/BuyZoneController.h"
#include "game/economy/DroppedMoney.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/economy/PriceConfiguration.h"
#include "game/resources/ResourceDamageable.h"
#include "game/tutorial/TutorialConfigurations.h"
#include "game/vehicles/CarSettingTrigger.h"
#include "game/vehicles/CarStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace game {

namespace {

struct NamedPlan {
    std::string_view step;
    StepPlan plan;
};

// The tutorial's step classes and the plan that satisfies each.
constexpr std::array kPlans{
    NamedPlan{"TutorialFirstState", StepPlan::ClearZone},
    NamedPlan{"TutorialSecondState", StepPlan::BuyOne},
    NamedPlan{"TutorialThirdState", StepPlan::Wait},
    NamedPlan{"TutorialFourthState", StepPlan::Claim},
    NamedPlan{"TutorialFifthState", StepPlan::ClearZone},
    NamedPlan{"TutorialSixthState", StepPlan::BuildHouses},
    NamedPlan{"TutorialUpgradeWoodState", StepPlan::BuyOne},
    NamedPlan{"SittingInWoodCar", StepPlan::GetInCar},
    NamedPlan{"ExitWoodCarStep", StepPlan::LeaveCar},
    NamedPlan{"TutorialSeventhState", StepPlan::ClearZone},
    NamedPlan{"TutorialEightState", StepPlan::BuildHouses},
    NamedPlan{"TutorialNinthState", StepPlan::ClearZone},
    NamedPlan{"TutorialTenthState", StepPlan::Wait},
    NamedPlan{"TutorialEleventhState", StepPlan::WalkTo},
    NamedPlan{"TutorialTwelthState", StepPlan::HoldStone},
    NamedPlan{"TutorialThirteenthStep", StepPlan::BuyOne},
    NamedPlan{"TutorialEarnedUpgradeMoney", StepPlan::HoldMoney},
    NamedPlan{"TutorialFourteenthStep", StepPlan::BuyOne},
    NamedPlan{"TutorialFifteenthStep", StepPlan::Upgrade},
    NamedPlan{"TutorialSixteenthStep", StepPlan::CloseUpgrade},
    NamedPlan{"TutorialSeventeenthState", StepPlan::ClearZone},
    NamedPlan{"TutorialEighteenthState", StepPlan::BuildHouses},
    NamedPlan{"TutorialUpgradeStoneState", StepPlan::BuyOne},
    NamedPlan{"OpenFarmerHouse", StepPlan::ClearZone},
    NamedPlan{"UnlockFarmerHouse", StepPlan::BuyOne},
    NamedPlan{"SittingInCar", StepPlan::GetInCar},
    NamedPlan{"TutorialNintheenState", StepPlan::HoldWheat},
    NamedPlan{"ExitCarStep", StepPlan::LeaveCar},
    NamedPlan{"TutorialTwentyStep", StepPlan::BuyOne},
    NamedPlan{"EndGameQuest", StepPlan::None},
};

// Distance on the ground, with height left out: from (0, 5, 0) to (3, 0, 4) it is 5. A target's
// pivot may lie above or below the player without seeming farther away.
float Flat(platform::Vec3 a, platform::Vec3 b) {
    return glm::length(platform::Vec2(a.x - b.x, a.z - b.z));
}

// The tutorial zone and the target of a step, from its block.
const TutorialZone* ZoneOfStep(const TutorialConfigurations& c, const std::string& step) {
    if (step == "TutorialFirstState") return c.QuestFirstBlock.Zone.get();
    if (step == "TutorialFifthState") return c.ThirdBlock.Zone.get();
    if (step == "TutorialSeventhState") return c.FourthBlock.Zone.get();
    if (step == "TutorialNinthState") return c.FifthBlock.Zone.get();
    if (step == "TutorialSeventeenthState") return c.SevenBlock.Zone.get();
    if (step == "OpenFarmerHouse") return c.CarBlock.Zone.get();
    if (step == "TutorialTwelthState") return c.SixthBlock.Zone.get();
    if (step == "TutorialNintheenState") return c.EughtBlock.Zone.get();
    return nullptr;
}

// The object may be a zone, a spot, a car or a plain place to walk to; Begin sorts out which. Null
// means the step has no target here, and the plans that need one then report it as missing.
const platform::SceneObject* TargetOfStep(const TutorialConfigurations& c,
                                          const std::string& step) {
    if (step == "TutorialSecondState") return c.QuestFirstBlock.TargetShop.get();
    if (step == "TutorialUpgradeWoodState") return c.OpenWoodHouse.TargetHouse.get();
    if (step == "TutorialThirteenthStep" || step == "TutorialEleventhState")
        return c.SixthBlock.ShopTargetTarget.get();
    if (step == "TutorialFourteenthStep") return c.SixthBlock.UpgradeTargetTarget.get();
    if (step == "TutorialUpgradeStoneState") return c.OpenStoneHouse.TargetHouse.get();
    if (step == "UnlockFarmerHouse") return c.CarBlock.TargetHouse.get();
    if (step == "TutorialTwentyStep") return c.EughtBlock.targetShop.get();
    if (step == "SittingInWoodCar") return c.OpenWoodHouse.Car.get();
    if (step == "SittingInCar") return c.CarBlock.Car.get();
    if (step == "TutorialFourthState") return c.SecondBlock.ContainerTarget.get();
    return nullptr;
}

// An object that is still held but switched off, itself or through a parent, counts as gone, so it
// is not chosen as a goal.
bool Exists(const ResourceDamageable* r) {
    return r && r->object().activeInHierarchy();
}

} // namespace

// The class name must match exactly. An unknown name gives None, which does not mean standing
// still: PlanStep builds the town for it, just as it does for the BuildHouses plan.
StepPlan PlanOf(const std::string& stepClass) {
    for (const NamedPlan& p : kPlans)
        if (p.step == stepClass) return p.plan;
    return StepPlan::None;
}

const char* PlanName(StepPlan plan) {
    switch (plan) {
    case StepPlan::None:
        return "build the town";
    case StepPlan::Wait:
        return "wait";
    case StepPlan::ClearZone:
        return "clear the zone";
    case StepPlan::BuyOne:
        return "buy the zone";
    case StepPlan::BuildHouses:
        return "build houses";
    case StepPlan::Claim:
        return "claim the container";
    case StepPlan::WalkTo:
        return "walk to the target";
    case StepPlan::HoldStone:
        return "mine stone";
    case StepPlan::HoldMoney:
        return "collect money";
    case StepPlan::Upgrade:
        return "upgrade the wood helpers";
    case StepPlan::CloseUpgrade:
        return "close the upgrade panel";
    case StepPlan::GetInCar:
        return "get into the car";
    case StepPlan::HoldWheat:
        return "harvest wheat";
    case StepPlan::LeaveCar:
        return "leave the car";
    }
    // Reached only by a value outside the enum, as the switch returns for each plan.
    return "?";
}

// The spot to walk to when buying: the zone's trigger point, or the zone's own position when it
// has none.
platform::Vec3 StandPoint(const BuyZoneController& zone) {
    if (const PlayerTriggerPoint* spot = zone.triggerPoint.get())
        return spot->transform().position();
    return zone.transform().position();
}

// Clears all that belonged to the previous step before looking up the new one. Without a
// configuration or a live step it stops after that, leaving the handles empty, which the plans
// take as missing. The player's position is kept as the place to retreat to when stepping out of a
// car's ring.
void Planner::Begin(const Sight& sight) {
    plan_ = sight.stepClass ? PlanOf(*sight.stepClass) : StepPlan::None;
    stepZone_ = {};
    stepTarget_ = {};
    stepBuyZone_ = nullptr;
    stepStart_ = sight.player;
    inRingSince_ = -1.0;
    steppingOut_ = false;
    if (!sight.config || !sight.stepClass) return;
    stepZone_ = platform::MakeHandle(
        const_cast<TutorialZone*>(ZoneOfStep(*sight.config, *sight.stepClass)));
    stepTarget_ = platform::MakeHandle(
        const_cast<platform::SceneObject*>(TargetOfStep(*sight.config, *sight.stepClass)));
    // Has to come before the target is swapped for a car's entry ring below, because the zone is
    // found from the configured target.
    stepBuyZone_ = ZoneAt(sight, stepTarget_.get());
    // A car is entered by standing in its entry ring.
    if (const platform::SceneObject* target = stepTarget_.get())
        if (const auto* car = target->GetComponent<CarStateMachine>())
            if (const CarSettingTrigger* entry = car->carSettingTrigger.get())
                stepTarget_ = platform::MakeHandle(&entry->object());
}

// Only Walk and Stand goals are redirected. A Break goal keeps its point at the resource, and an
// idle intent has nowhere to go.
void Planner::Plan(Sight& sight, Intent& intent) {
    PlanStep(sight, intent);
    if (intent.action == Intent::Action::Walk || intent.action == Intent::Action::Stand)
        AvoidOtherRings(sight, intent);
}

void Planner::AvoidOtherRings(const Sight& sight, Intent& intent) const {
    // Walking through a parked car's entry ring seats the player in that car;
    // the bodies do not stop a walker, so a way that passes another car than
    // the one wanted goes round its ring: first to the point beside the ring
    // where the way came closest, one metre beyond the ring's reach.
    if (sight.driving) return;
    const float reach = settings->carStepOutRadius;
    // Begin has already replaced the car by its entry ring, so this can be compared with the
    // entry's object. For other plans it is null and no ring is exempt.
    const platform::SceneObject* wanted = plan_ == StepPlan::GetInCar ? stepTarget_.get() : nullptr;
    const platform::Vec2 from(sight.player.x, sight.player.z);
    const platform::Vec2 to(intent.point.x, intent.point.z);
    const platform::Vec2 way = to - from;
    const float length2 = glm::dot(way, way);
    // Player and goal practically coincide: there is no way to check, and length2 would be too
    // small to divide by.
    if (length2 < 1e-6f) return;
    for (const CarStateMachine* car : sight.cars) {
        const CarSettingTrigger* entry = car->carSettingTrigger.get();
        if (!entry || &entry->object() == wanted || !entry->object().activeInHierarchy()) continue;
        const platform::Vec3 at = entry->transform().position();
        const platform::Vec2 centre(at.x, at.z);
        // Already in it (stepping out goes straight) or the goal is inside it.
        if (glm::distance(from, centre) < reach || glm::distance(to, centre) < reach) continue;
        // Projects the centre onto the way, clamped to its two ends. With the player at (0, 0),
        // the goal at (10, 0), a ring at (5, 1) and a reach of 3, t is 0.5 and the closest point
        // (5, 0). It lies 1 from the centre, so the way is blocked; the detour goes 4 from the
        // centre on that same side, to (5, -3).
        const float t = std::clamp(glm::dot(centre - from, way) / length2, 0.f, 1.f);
        const platform::Vec2 closest = from + t * way;
        platform::Vec2 out = closest - centre;
        if (glm::length(out) >= reach) continue;
        // A vector this short has no usable direction to normalize. The perpendicular of the way
        // does, as the way's length was checked above.
        if (glm::length(out) < 1e-3f)
            out = platform::Vec2(-way.y, way.x); // dead centre: either side
        const platform::Vec2 beside = centre + glm::normalize(out) * (reach + 1.f);
        intent.point = platform::Vec3(beside.x, intent.point.y, beside.y);
        // Only the first blocking ring in the order of sight.cars is handled. The next frame
        // starts from the goal again, so once the player is past this ring the way is straight or
        // bends around another.
        return;
    }
}

// Starts from a fresh intent each frame, so no zone, resource or point of an earlier frame is left
// over. Cases that set only the reason keep the default action.
void Planner::PlanStep(Sight& sight, Intent& intent) {
    intent = Intent{};
    switch (plan_) {
    case StepPlan::Wait:
        intent.why = "waiting for the step to end by itself";
        return;
    case StepPlan::ClearZone:
        ClearZone(sight, intent);
        return;
    case StepPlan::BuyOne:
        BuyOne(sight, intent);
        return;
    // With no step plan, the autopilot goes on buying zones, the same as when a step asks for
    // houses.
    case StepPlan::None:
    case StepPlan::BuildHouses:
        BuildTown(sight, intent);
        return;
    case StepPlan::GetInCar:
        EnterCar(sight, intent);
        return;
    case StepPlan::Claim:
    case StepPlan::WalkTo:
        if (const platform::SceneObject* target = stepTarget_.get()) {
            intent.action = Intent::Action::Stand;
            intent.point = target->transform().position();
            intent.why = "walking to the step's target";
        } else {
            intent.why = "the step's target is missing";
        }
        return;
    case StepPlan::HoldStone:
        Gather(sight, Corvane::ResourceType::Stone, intent);
        return;
    case StepPlan::HoldWheat:
        Gather(sight, Corvane::ResourceType::Wheat, intent);
        return;
    case StepPlan::HoldMoney:
        PickUpMoney(sight, intent);
        return;
    case StepPlan::Upgrade:
        if (const PlayerTriggerPoint* spot = sight.upgradeSpot.get()) {
            intent.action = Intent::Action::Stand;
            intent.point = spot->transform().position();
            intent.why = "standing at the upgrade station";
        } else {
            intent.why = "the scene has no upgrade station";
        }
        return;
    // No walking is needed: Act closes an open upgrade panel or presses the leave button by itself
    // under these plans.
    case StepPlan::CloseUpgrade:
    case StepPlan::LeaveCar:
        intent.why = "waiting for its button";
        return;
    }
}

// Alternates between walking to the centre and stepping out. With the defaults, a player first
// within 0.6 m at second 10 and still there after 12.5 turns round, walks until more than 3 m
// away, then heads in again. The two distances differ so that the direction does not flip at the
// ring's edge.
void Planner::EnterCar(Sight& sight, Intent& intent) {
    const platform::SceneObject* ring = stepTarget_.get();
    if (!ring) {
        intent.why = "the step's car is missing";
        return;
    }
    const float inRing = settings->carRingRadius, outOfRing = settings->carStepOutRadius;
    const double ringSeconds = settings->carRingSeconds;
    const platform::Vec3 at = ring->transform().position();
    const float d = Flat(at, sight.player);
    if (steppingOut_) {
        if (d > outOfRing) steppingOut_ = false;
    } else if (d < inRing) {
        if (inRingSince_ < 0) inRingSince_ = sight.time;
        if (sight.time - inRingSince_ > ringSeconds) {
            steppingOut_ = true;
            // Clears the timer so that the next entry gets its full waiting time.
            inRingSince_ = -1.0;
        }
    }
    intent.action = Intent::Action::Walk;
    intent.point = steppingOut_ ? stepStart_ : at;
    // If the step began close to the ring, walking back there would never get beyond the outer
    // distance and the stepping out would not end. The goal is then a point one metre past that
    // distance along x, 4 m from the centre with the defaults.
    if (steppingOut_ && Flat(stepStart_, at) < outOfRing)
        intent.point = at + platform::Vec3(outOfRing + 1.f, 0.f, 0.f);
    intent.why = steppingOut_ ? "stepping out of the car's ring" : "walking into the car's ring";
}

// Chooses the nearest remaining resource anew each frame, so when one breaks, the next follows
// without any stored state. With none left it waits for the tutorial to move on.
void Planner::ClearZone(Sight& sight, Intent& intent) {
    const TutorialZone* zone = stepZone_.get();
    if (!zone) {
        intent.why = "the step's tutorial zone is missing";
        return;
    }
    const ResourceDamageable* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& entry : zone->ResourceDamageables()) {
        const ResourceDamageable* r = entry.get();
        if (!Exists(r)) continue;
        const float d = Flat(r->transform().position(), sight.player);
        if (d < best) {
            best = d;
            nearest = r;
        }
    }
    if (!nearest) {
        intent.why = "the zone is cleared, the step has not ended";
        return;
    }
    intent.action = Intent::Action::Break;
    intent.resource = platform::MakeHandle(const_cast<ResourceDamageable*>(nearest));
    intent.point = nearest->transform().position();
    intent.why = "breaking the zone's resources";
}

// The configured target may be the zone's own object, its trigger spot or a direct child of the
// zone, and all three lead to the same zone. Deeper descendants are not matched; null means no
// seen zone fits.
const BuyZoneController* Planner::ZoneAt(const Sight& sight, const platform::SceneObject* target) {
    if (!target) return nullptr;
    const platform::Transform* parent = target->transform().parent();
    for (const BuyZoneController* zone : sight.zones) {
        const PlayerTriggerPoint* spot = zone->triggerPoint.get();
        if (&zone->object() == target || (spot && &spot->object() == target) ||
            (parent && &parent->object() == &zone->object()))
            return zone;
    }
    return nullptr;
}

void Planner::BuyOne(Sight& sight, Intent& intent) {
    const BuyZoneController* zone = stepBuyZone_;
    if (!zone) {
        intent.why = "the step's zone is missing";
        return;
    }
    // Checked first so that a zone already paid for is not bought or gathered for again while the
    // step is still running. Its id goes into the intent for the stuck report.
    if (sight.Bought(*zone)) {
        intent.why = "the zone is bought, the step has not ended";
        intent.about = zone->id;
        return;
    }
    BuyOrGather(sight, *zone, intent);
}

void Planner::BuildTown(Sight& sight, Intent& intent) {
    // The nearest zone on show that can be paid now; else the one that needs
    // the least gathering.
    const BuyZoneController* affordable = nullptr;
    // Used only if nothing can be paid now; a payable zone wins even when it is farther away.
    const BuyZoneController* cheapest = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    long long least = std::numeric_limits<long long>::max();
    for (const BuyZoneController* zone : sight.zones) {
        if (!zone->isLive() || sight.Bought(*zone)) continue;
        const float d = Flat(StandPoint(*zone), sight.player);
        if (zone->CheckPrice()) {
            if (d < nearest) {
                nearest = d;
                affordable = zone;
            }
            continue;
        }
        // A zone that cannot be paid and has no price list gives no measure of what is missing, so
        // it is passed over.
        const PriceConfiguration* price = zone->priceConfiguration.get();
        if (!price) continue;
        // Adds up the shortfall over all price lines, each unit weighing the same whatever its
        // kind. For a price of 10 and 5 with 4 and 9 in hand it is 6 + 0 = 6: a surplus of one
        // kind does not make up for another.
        long long missing = 0;
        for (const BlockPriceConfiguration& line : price->PriceConfigurations)
            missing += std::max(0, line.AmountResource - sight.Counter(line.ResourceType));
        if (missing < least) {
            least = missing;
            cheapest = zone;
        }
    }
    if (affordable) {
        BuyOrGather(sight, *affordable, intent);
    } else if (cheapest) {
        BuyOrGather(sight, *cheapest, intent);
    } else {
        intent.why = "no zone is on show to buy";
    }
}

// Sets the zone in the intent only when the price can be paid, which is what allows Act to press
// the buy button. Otherwise it looks for the first missing resource that can be gathered.
void Planner::BuyOrGather(Sight& sight, const BuyZoneController& zone, Intent& intent) {
    intent.about = zone.id;
    if (zone.CheckPrice()) {
        intent.action = Intent::Action::Stand;
        intent.zone = &zone;
        intent.point = StandPoint(zone);
        intent.why = "buying zone";
        return;
    }
    // Gather what is missing: resources before money, which only comes by itself.
    const PriceConfiguration* price = zone.priceConfiguration.get();
    bool moneyMissing = false;
    if (price)
        for (const BlockPriceConfiguration& line : price->PriceConfigurations) {
            if (sight.Counter(line.ResourceType) >= line.AmountResource) continue;
            if (line.ResourceType == Corvane::ResourceType::Money) {
                // Only noted, so that the remaining lines are still tried before turning to money.
                moneyMissing = true;
                continue;
            }
            Gather(sight, line.ResourceType, intent);
            // An idle intent means no resource of this kind is left, so the next price line gets
            // its turn.
            if (intent.action != Intent::Action::Idle) return;
        }
    if (moneyMissing) PickUpMoney(sight, intent);
    // Gather and PickUpMoney put a resource kind in this field; when neither led to an early
    // return, it names the zone again.
    intent.about = zone.id;
}

// Goes by flat distance alone among the seen resources that yield this kind. When none is left the
// action is not touched, which BuyOrGather relies on to try another kind.
void Planner::Gather(Sight& sight, Corvane::ResourceType type, Intent& intent) {
    // Within a live step's tutorial zone first, then the nearest of the kind.
    const ResourceDamageable* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const SeenResource& seen : sight.resources) {
        if (seen.yields != type) continue;
        const ResourceDamageable* r = seen.resource.get();
        if (!Exists(r)) continue;
        const float d = Flat(r->transform().position(), sight.player);
        if (d < best) {
            best = d;
            nearest = r;
        }
    }
    // Set before the check for an empty result, so a stuck report can tell which kind ran out.
    intent.about = static_cast<long long>(type);
    if (!nearest) {
        intent.why = "no resource of the kind left to gather";
        return;
    }
    intent.action = Intent::Action::Break;
    intent.resource = platform::MakeHandle(const_cast<ResourceDamageable*>(nearest));
    intent.point = nearest->transform().position();
    intent.why = "gathering resource kind";
}

void Planner::PickUpMoney(Sight& sight, Intent& intent) {
    // The list is asked for here, just before it is read, so plans that do not look for money do
    // without it.
    sight.TakeMoneyStacks();
    // Stacks on their way to the player are already credited.
    const DroppedMoney* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& stack : sight.moneyStacks) {
        const DroppedMoney* money = stack.get();
        // Skips stacks that are gone, already taken or switched off; walking after them would gain
        // nothing.
        if (!money || money->taked || !money->object().activeInHierarchy()) continue;
        const float d = Flat(money->transform().position(), sight.player);
        if (d < best) {
            best = d;
            nearest = money;
        }
    }
    intent.about = static_cast<long long>(Corvane::ResourceType::Money);
    if (!nearest) {
        intent.why = "waiting for money to be dropped";
        return;
    }
    // The goal is the stack's own position, since the player picks it up by walking there and no
    // button is involved.
    intent.action = Intent::Action::Walk;
    intent.point = nearest->transform().position();
    intent.why = "picking up dropped money";
}

} // namespace game
