/*
 * Draws the station's rows and turns a press into a paid level, both from the same two sources:
 * Level reads the player's record, Ladder the configuration. The current level serves as the index
 * of the next entry to buy. Money is not watched here, so the rows are redrawn at start, on
 * opening and after a purchase.
 */
#include "game/helpers/HelperUpgradeSystem.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/helpers/HelperConfiguration.h"
#include "game/helpers/HelperUpgradePannel.h"
#include "game/publisher/SDKEventManager.h"
#include "game/resources/ResourceController.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <charconv>

namespace game {

namespace {

void SetNumber(const platform::Handle<platform::Text>& label, std::int64_t value) {
    platform::Text* text = label.get();
    if (!text) return;
    // The longest std::int64_t takes 20 characters, sign included, so to_chars cannot run out of
    // room. It writes no terminator, hence the explicit length below.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The face of a row's button: the picture of the Image on the button's object.
void SetFace(platform::Button& button, const std::string& picture) {
    if (auto* image = button.object().GetComponent<platform::Image>())
        image->picture.assign(picture);
}

} // namespace

ResourceController* HelperUpgradeSystem::Counters() const {
    return game ? game->ResourceController.get() : nullptr;
}

CharacterControllerSystem* HelperUpgradeSystem::Character() const {
    return game ? game->characterControllerSystem.get() : nullptr;
}

const helpers::HelperConfiguration* HelperUpgradeSystem::GetCurrentHelperConfiguration() const {
    return tutorialConfiguration.get();
}

// The result points into the configuration's own vector, so it must not be kept across a change to
// that vector.
const helpers::HelperUpgradeConstructor*
HelperUpgradeSystem::Ladder(Corvane::AttackType kind) const {
    const helpers::HelperUpgradeConfiguration* ladders = helperUpgradeConfiguration.get();
    if (!ladders) return nullptr;
    for (const auto& ladder : ladders->helperUpgradeConstructors)
        if (ladder.HelperType == kind) return &ladder;
    return nullptr;
}

// Looks up with find, not operator[], so that reading a level never adds an entry to the record.
std::int32_t HelperUpgradeSystem::Level(Corvane::AttackType kind) const {
    const Corvane::PlayerData* record = player.get();
    if (!record || !record->HelperUpgradeLevels) return 0;
    const auto it = record->HelperUpgradeLevels->find(kind);
    return it == record->HelperUpgradeLevels->end() ? 0 : it->second;
}

void HelperUpgradeSystem::OnInit() {
    if (game) game->HelperUpgradeSystem = handleAs<HelperUpgradeSystem>();
    if (Corvane::PlayerData* record = player.get()) record->EnsureHelperUpgradeLevels();
    if (const helpers::HelperUpgradeConfiguration* ladders = helperUpgradeConfiguration.get()) {
        const auto& all = ladders->helperUpgradeConstructors;
        // Ladder returns the first entry of a kind, so an entry whose address differs from its
        // answer is a later duplicate: with Wood, Stone, Wood the entry at index 2 is reported.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (Ladder(all[i].HelperType) != &all[i])
                engine().log().Error("HelperUpgradeSystem on '{}': a second ladder for {} in '{}' "
                                     "is never used",
                                     object().Path(), Corvane::ToString(all[i].HelperType),
                                     ladders->assetName());
    }
    for (const auto& h : helperUpgradePanels) {
        helpers::HelperUpgradePannel* row = h.get();
        if (!row) continue;
        // The listener holds a handle instead of `this` and resolves it at each press, so it does
        // nothing once the handle yields null. The kind is copied now; changing the row's
        // HelperType later would not change what its button buys.
        if (platform::Button* button = row->HelperUpgradeButton.get())
            button->AddListener([system = handleAs<HelperUpgradeSystem>(), kind = row->HelperType] {
                if (HelperUpgradeSystem* s = system.get()) s->TryToBuy(kind);
            });
    }
    UpdatePrice();
}

void HelperUpgradeSystem::OnStateEnter() {
    panel_.Bind(
        playerTriggerPoint, exitButton, [this] { ShowShopState(); },
        [this] { DisableShopState(); });
}

void HelperUpgradeSystem::OnStateExit() {
    panel_.Unbind();
}

void HelperUpgradeSystem::ShowShopState() {
    // Redrawn before the canvas is shown, because the player's money may have changed since the
    // last drawing.
    UpdatePrice();
    StandStillPanel::Show(shopCanvas.get(), Character(), true);
}

void HelperUpgradeSystem::DisableShopState() {
    StandStillPanel::Show(shopCanvas.get(), Character(), false);
}

bool HelperUpgradeSystem::IsOpen() const {
    return StandStillPanel::IsShown(shopCanvas.get());
}

void HelperUpgradeSystem::UpdatePrice() {
    const ResourceController* counters = Counters();
    for (const auto& h : helperUpgradePanels) {
        helpers::HelperUpgradePannel* row = h.get();
        if (!row) continue;
        const helpers::HelperUpgradeConstructor* ladder = Ladder(row->HelperType);
        if (!ladder) continue; // a kind without a ladder is left as the scene drew it
        const std::int32_t level = Level(row->HelperType);
        const auto count = static_cast<std::int32_t>(ladder->HelperConstructors.size());
        platform::Button* button = row->HelperUpgradeButton.get();
        // The level is the zero-based index of the next entry. With three entries, level 2 shows
        // number 3 and the price at index 2; level 3 has no entry left and shows 3 with kMax.
        if (level >= 0 && level < count) {
            const std::int32_t price =
                ladder->HelperConstructors[static_cast<std::size_t>(level)].Price;
            SetNumber(row->LevelText, static_cast<std::int64_t>(level) + 1);
            SetNumber(row->PriceText, price);
            if (button) {
                // The button stays pressable even when the price is out of reach and only its
                // picture changes, so such a press still gets to TryToBuy and its event.
                button->interactable = true;
                const bool affordable =
                    counters && counters->ResourceCheck(Corvane::ResourceType::Money, price);
                SetFace(*button, affordable ? row->EnableButton : row->DisableButton);
            }
        } else {
            SetNumber(row->LevelText, count);
            if (platform::Text* text = row->PriceText.get()) text->SetText(kMax);
            if (button) {
                button->interactable = false;
                SetFace(*button, row->DisableButton);
            }
        }
    }
}

// Works from the live level and ladder, not from what the row shows. The bounds test comes before
// the price is read, since the level is used as an index.
void HelperUpgradeSystem::TryToBuy(Corvane::AttackType kind) {
    const std::int32_t level = Level(kind);
    const helpers::HelperUpgradeConstructor* ladder = Ladder(kind);
    if (!ladder) return;
    if (level < 0 || level >= static_cast<std::int32_t>(ladder->HelperConstructors.size())) return;
    const std::int32_t price = ladder->HelperConstructors[static_cast<std::size_t>(level)].Price;

    const std::string message =
        fmt::format("upgrade_{}_{}", Corvane::ToString(kind), static_cast<std::int64_t>(level) + 1);
    if (SDKEventManager* events = SDKEventManager::Instance(engine()))
        events->SendMessage(message);
    else
        engine().log().Error("HelperUpgradeSystem on '{}': the scene has no SDKEventManager; the "
                             "event \"{}\" is not sent",
                             object().Path(), message);

    ResourceController* counters = Counters();
    Corvane::PlayerData* record = player.get();
    // These tests all come before the first change, so a press that fails one leaves both money
    // and level as they were.
    if (!counters || !record || !counters->ResourceCheck(Corvane::ResourceType::Money, price))
        return;
    counters->ReduceMoney(Corvane::ResourceType::Money, price);
    // Level accepts a record without the level map, but the next line dereferences it, so it has
    // to exist by then. Adding 1 cannot overflow, as the level was found below the ladder's
    // length.
    record->EnsureHelperUpgradeLevels();
    (*record->HelperUpgradeLevels)[kind] = level + 1;
    // Redraws the other rows too: they are paid from the same money and may have just become too
    // dear.
    UpdatePrice();
}

} // namespace game
