/*
 * Sells a buy zone and applies the purchase to the scene. The trigger point's event leads to
 * ShowUI, which fills the panel, and the panel's button leads to TryToBuyZone, which charges,
 * records, saves and raises the events. Initialize and BuyHack reach the same end without payment.
 * They all finish the scene through BuyCompleted, while the id in the player's record alone
 * decides whether a zone counts as bought. Initialize must hand over that record before a
 * purchase: the game data can also come from Bootstrap, the player record cannot.
 */
#include "game/economy/BuyZoneController.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/economy/BuyZoneUI.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/SDKEventManager.h"
#include "game/resources/ResourceController.h"

#include "framework/Bootstrap.h"
#include "framework/IdGenerator.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {

void BuyZoneController::OnEnable() {
    PlayerTriggerPoint* point = triggerPoint.get();
    if (!point) return;
    // Remembered apart from triggerPoint, so that OnDisable unsubscribes from the point actually
    // subscribed to even if the field has changed since.
    subscribedTo_ = triggerPoint;
    subscription_ = point->TriggerCompleted.Subscribe([this] { TriggerCompleted(); });
}

void BuyZoneController::OnDisable() {
    // The point may be gone before the zone; then there is nothing to unsubscribe from and only
    // the members are cleared.
    if (PlayerTriggerPoint* point = subscribedTo_.get())
        point->TriggerCompleted.Unsubscribe(subscription_);
    subscribedTo_ = {};
    subscription_ = {};
}

// The record is stored before IsBought, which reads it; with a null player the zone simply counts
// as not bought.
void BuyZoneController::Initialize(Corvane::GameData* data, Corvane::PlayerData* player) {
    gameData = data;
    playerData = player;
    if (IsBought()) BuyCompleted();
}

// The fallback lets a zone that was never initialised still find the counters and the character.
Corvane::GameData* BuyZoneController::Data() const {
    if (gameData) return gameData;
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    return bootstrap ? bootstrap->GameData() : nullptr;
}

ResourceController* BuyZoneController::Counters() const {
    Corvane::GameData* data = Data();
    return data ? data->ResourceController.get() : nullptr;
}

// With 50 wood held, lines of 30 and 40 would each pass alone, but their sum of 70 is refused.
// Missing counters refuse any price that has a line, while an empty price passes without them.
bool BuyZoneController::CanPay(const PriceConfiguration* price,
                               const ResourceController* counters) {
    if (!price) return true;
    // A price may list one resource on several lines; all of them are charged,
    // so the player must hold their sum, not each line on its own.
    constexpr std::size_t kKinds = std::size(Corvane::kResourceTypeNames);
    // Summed in 64 bits, since two large 32-bit amounts for one resource could overflow.
    std::array<std::int64_t, kKinds> owed{};
    // Kept apart from the sums because a listed resource may add up to 0 and must still be put to
    // the counters.
    std::array<bool, kKinds> listed{};
    for (const BlockPriceConfiguration& line : price->PriceConfigurations) {
        const auto kind = static_cast<std::size_t>(line.ResourceType);
        // An unknown resource makes the price unpayable and must not index the arrays; a negative
        // value turns into a huge unsigned one and is caught here too.
        if (kind >= owed.size()) return false;
        owed[kind] += line.AmountResource;
        listed[kind] = true;
    }
    for (std::size_t kind = 0; kind < owed.size(); ++kind) {
        if (!listed[kind]) continue;
        if (!counters || owed[kind] > std::numeric_limits<std::int32_t>::max()) return false;
        // Sums above the 32-bit range were refused just before; raising those below it to the
        // minimum keeps the narrowing cast exact.
        const std::int32_t amount = static_cast<std::int32_t>(
            std::max<std::int64_t>(owed[kind], std::numeric_limits<std::int32_t>::min()));
        if (!counters->ResourceCheck(static_cast<Corvane::ResourceType>(kind), amount))
            return false;
    }
    return true;
}

// For lines of wood, money, wood it returns the third. The pointer leads into `price`, so it is
// good only while that list stays unchanged.
const BlockPriceConfiguration* BuyZoneController::RepeatedLine(const PriceConfiguration& price) {
    const std::vector<BlockPriceConfiguration>& lines = price.PriceConfigurations;
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (std::any_of(lines.begin(), it, [&](const BlockPriceConfiguration& earlier) {
                return earlier.ResourceType == it->ResourceType;
            }))
            return &*it;
    return nullptr;
}

bool BuyZoneController::CheckPrice() const {
    return CanPay(priceConfiguration.get(), Counters());
}

// A missing record also answers false, so callers that go on to write must check playerData
// themselves.
bool BuyZoneController::IsBought() const {
    if (!playerData || !playerData->BuyPlayerSaveId) return false;
    const std::vector<std::int32_t>& bought = *playerData->BuyPlayerSaveId;
    return std::find(bought.begin(), bought.end(), id) != bought.end();
}

void BuyZoneController::SaveGame() {
    if (Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine()))
        bootstrap->SaveGame();
}

void BuyZoneController::TryToBuyZone() {
    if (IsBought()) {
        BuyCompleted();
        return;
    }
    // The whole price is checked before anything is taken, because ReduceMoney does not check; a
    // refusal here leaves counters and record untouched.
    if (!playerData || !CheckPrice()) return;

    if (const PriceConfiguration* price = priceConfiguration.get())
        if (ResourceController* counters = Counters())
            for (const BlockPriceConfiguration& line : price->PriceConfigurations)
                counters->ReduceMoney(line.ResourceType, line.AmountResource);
    const bool levelZone = level == 1;
    // A stored level at the top of the range stays there rather than overflow.
    if (levelZone && playerData->level < std::numeric_limits<std::int32_t>::max())
        playerData->level += 1;
    playerData->EnsureBoughtZones();
    playerData->BuyPlayerSaveId->push_back(id);
    SaveGame();

    // This may switch off the zone's own object, but the method carries on and the events below
    // are still sent.
    BuyCompleted();
    if (!textEvent.empty()) {
        // The purchase is already saved here, so a missing manager loses just the event.
        if (SDKEventManager* events = SDKEventManager::Instance(engine()))
            events->SendMessage(textEvent);
        else
            engine().log().Error("BuyZoneController on '{}': the scene has no SDKEventManager; "
                                 "the purchase event \"{}\" is not sent",
                                 object().Path(), textEvent);
    }
    if (levelZone) {
        PellmarkHelper& publisher = PellmarkHelper::Instance(engine());
        publisher.LevelComplete();
        // Passes the level as raised above: a stored 4 has become 5, so progression starts at 5.
        publisher.LevelStart(playerData->level);
    }
    // Handlers find the price taken, the id saved and the scene switched.
    Purchased.Invoke(*this);
}

// States are set, not toggled, so repeating it gives the same result. An object in both lists ends
// up switched off, because the disabling loop runs last.
void BuyZoneController::BuyCompleted() {
    if (BuyZoneUI* panel = buyZoneUI.get()) panel->object().SetActive(false);
    for (const auto& h : enableObjects)
        if (platform::SceneObject* o = h.get()) o->SetActive(true);
    for (const auto& h : disableObjects)
        if (platform::SceneObject* o = h.get()) o->SetActive(false);
}

// Without a player record the scene is switched but nothing is recorded, so the zone would not be
// restored from this. Unlike a paid purchase, it leaves the player's level alone.
void BuyZoneController::BuyHack() {
    if (IsBought() || !playerData) {
        BuyCompleted();
        return;
    }
    BuyCompleted();
    playerData->EnsureBoughtZones();
    playerData->BuyPlayerSaveId->push_back(id);
    SaveGame();
}

void BuyZoneController::TriggerCompleted() {
    ShowUI();
}

void BuyZoneController::ShowUI() {
    // The whole work is done at once (it never waits), so it is a plain call
    // rather than a routine that would have to be started and kept.
    const Corvane::GameData* data = Data();
    const CharacterControllerSystem* character =
        data ? data->characterControllerSystem.get() : nullptr;
    // Without game data or a character system the zone counts as not paused and goes on.
    if (character && character->IsPaused()) return;
    if (IsBought()) {
        BuyCompleted();
        return;
    }
    BuyZoneUI* panel = buyZoneUI.get();
    if (!panel) return;
    // The panel keeps a handle, not the zone: a zone removed while its panel
    // stays open makes the button do nothing.
    panel->UpdateUI(priceConfiguration.get(), bilboardTarget, level, handleAs<BuyZoneController>(),
                    buyType, CheckPrice(), descriton, name);
    // Shown only after UpdateUI, so the panel opens with this zone's content. The CheckPrice
    // answer it was given dates from this moment, which is why TryToBuyZone checks again.
    panel->object().SetActive(true);
}

// The draw does not look at other zones' ids; two listed zones that end up with the same one are
// logged by BuyPlaceSystem at start.
void BuyZoneController::GenerateId() {
    id = engine().random().Range(0, Corvane::IdGenerator::kHouseIds.upperBound);
}

// Routines stop for any collider that leaves, but the panel is hidden only when the leaving object
// carries a CharacterTrigger.
void BuyZoneController::OnTriggerExit(platform::Collider& other) {
    StopAllRoutines();
    if (!other.object().GetComponent<CharacterTrigger>()) return;
    if (BuyZoneUI* panel = buyZoneUI.get()) panel->object().SetActive(false);
}

} // namespace game
