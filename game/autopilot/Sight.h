#pragma once
// Sight: what the player can see, gathered for the autopilot. The scene's
// parts (zones, resources, buttons, cars, the tutorial) are found once when
// the autopilot starts; every frame only their live state is read, through
// handles, so a broken resource or a closed panel simply reads as gone.

#include "framework/ResourceTypes.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Button;
class Engine;
class SceneObject;
} // namespace platform

namespace Snippets::Tutorial {
class TutorialSystem;
}

namespace Corvane {
class Bootstrap;
class PlayerData;
} // namespace Corvane

namespace game {

class BuyZoneController;
class CarStateMachine;
class CharacterAttackListener;
class DroppedMoney;
class PlayerTriggerPoint;
class ResourceDamageable;
class TutorialConfigurations;

inline constexpr int kResourceKinds = 4; // Wood, Money, Stone, Wheat

// One resource of the scene and what breaking it yields.
struct SeenResource {
    platform::Handle<ResourceDamageable> resource;
    Corvane::ResourceType yields = Corvane::ResourceType::Wood;
};

class Sight {
public:
    // Finds the scene's parts; false (with `why`) when the scene has no started
    // game or no player.
    bool Open(platform::Engine& engine, std::string& why);
    // Reads this frame's live state.
    void Refresh();

    // --- This frame.
    platform::Vec3 player{0.f};
    double time = 0.0;
    std::array<std::int32_t, kResourceKinds> counters{};
    std::int32_t level = 0;
    std::size_t zonesBought = 0;
    bool tutorialFinished = false;
    // The live step: its number counted over all nodes from 1, its class; 0 and
    // empty when no step is live.
    int stepNumber = 0;
    const std::string* stepClass = nullptr;
    bool driving = false; // the player sits in a car
    bool paused = false;  // the player cannot move (the helper camera is on)

    std::int32_t Counter(Corvane::ResourceType type) const {
        return counters[static_cast<std::size_t>(type)];
    }
    bool Bought(const BuyZoneController& zone) const;
    // A button that is shown and can be pressed.
    static bool Pressable(const platform::Handle<platform::Button>& button);

    // --- The scene's parts, found at Open.
    platform::Engine* engine = nullptr;
    Corvane::Bootstrap* bootstrap = nullptr;
    Snippets::Tutorial::TutorialSystem* tutorial = nullptr;
    TutorialConfigurations* config = nullptr;
    std::vector<BuyZoneController*> zones; // zones stay in the scene; bought ones switch off
    std::vector<SeenResource> resources;
    std::vector<CarStateMachine*> cars;
    platform::Handle<CharacterAttackListener> reach;
    platform::Handle<platform::Button> buyButton, claimButton, leaveCarButton;
    platform::Handle<platform::Button> upgradeClose, woodUpgrade, shopClose, shopSellAll;
    platform::Handle<PlayerTriggerPoint> upgradeSpot, shopSpot; // stand-still spots of the panels
    // The money stacks lying on the ground, as TakeMoneyStacks last found them
    // under the object the pool keeps them under (the pool makes all the stacks
    // the money houses can have out at once before the game starts).
    std::vector<platform::Handle<DroppedMoney>> moneyStacks;
    platform::Handle<platform::SceneObject> moneyContainer;

    // Takes moneyStacks anew; asked for by the plan that looks for money, not at
    // every refresh (the walk over the pool is a frame's largest look of the
    // autopilot).
    void TakeMoneyStacks();

private:
    int StepNumber() const;
};

} // namespace game
