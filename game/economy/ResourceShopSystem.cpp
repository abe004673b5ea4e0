/*
 * Trades held resources for money from the shop panel. GetFinalMoneyPrice reads the counters and
 * the price asset afresh on each call, and both the labels and the sales use its figure. TryToBuy
 * alone changes the counters: the row buttons call it directly and CollectAll calls it row by row,
 * and it redraws after each attempt. Counters and character are reached through `game` at each
 * use, so without them prices fall to zero and sales do nothing.
 */
#include "game/economy/ResourceShopSystem.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/economy/ResourcePanel.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceSpawner.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace game {

namespace {

// Writes `value` in decimal without building a string.
void SetNumber(const platform::Handle<platform::Text>& label, std::int64_t value) {
    platform::Text* text = label.get();
    if (!text) return;
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. No terminator is written; the view carries the length.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

} // namespace

ResourceController* ResourceShopSystem::Counters() const {
    return game ? game->ResourceController.get() : nullptr;
}

CharacterControllerSystem* ResourceShopSystem::Character() const {
    return game ? game->characterControllerSystem.get() : nullptr;
}

void ResourceShopSystem::OnInit() {
    for (const auto& h : resourcePanels) {
        ResourcePanel* row = h.get();
        if (!row) continue;
        if (GetPrice(row->ResourceType) <= 0)
            engine().log().Error("ResourceShopSystem on '{}': the row '{}' sells {}, which has no "
                                 "positive price in the shop's configuration; it never sells",
                                 object().Path(), row->object().Path(),
                                 Corvane::ToString(row->ResourceType));
        if (platform::Button* button = row->BuyButton.get())
            button->AddListener([shop = handleAs<ResourceShopSystem>(), type = row->ResourceType] {
                // The click holds a handle and a copy of the row's type, so it does nothing once
                // the system is gone, and a later change to the row's type would not reach it.
                if (ResourceShopSystem* s = shop.get()) s->TryToBuy(type);
            });
    }
    UpdateUI();
}

void ResourceShopSystem::OnStateEnter() {
    panel_.Bind(
        playerTriggerPoint, closeButton, [this] { OpenShop(); }, [this] { CloseShop(); });
    collect_.Listen(collectAllButton, [this] { CollectAll(); });
}

void ResourceShopSystem::OnStateExit() {
    panel_.Unbind();
    collect_.Stop();
}

void ResourceShopSystem::OpenShop() {
    // Nothing here redraws when the counters change outside a sale, so the labels must be
    // refreshed before the panel shows.
    UpdateUI();
    StandStillPanel::Show(shopObject.get(), Character(), true);
}

void ResourceShopSystem::CloseShop() {
    StandStillPanel::Show(shopObject.get(), Character(), false);
}

bool ResourceShopSystem::IsOpen() const {
    return StandStillPanel::IsShown(shopObject.get());
}

std::int32_t ResourceShopSystem::GetPrice(Corvane::ResourceType type) const {
    const ResourceShopConfiguration* prices = resourceShopConfiguration.get();
    return prices ? prices->PriceOf(type) : 0;
}

std::int32_t ResourceShopSystem::GetFinalMoneyPrice(Corvane::ResourceType type) const {
    const ResourceController* counters = Counters();
    const std::int32_t price = GetPrice(type);
    // Also keeps a zero price away from the division below.
    if (!counters || price <= 0) return 0;
    const std::int32_t held = counters->GetResourceValue(type);
    if (held < price) return 0;
    // Whole lots in integers: a single-precision quotient rounds up for counts
    // past 2^24 and would take more units than are held. Only as many lots as
    // the money counter can still take: the rest stay held rather than be
    // taken for money that would be cut off at the counter's top.
    return std::min(held / price, counters->RoomFor(Corvane::ResourceType::Money));
}

std::int32_t ResourceShopSystem::GeSellAllMoneyValue() const {
    std::int64_t sum = 0;
    for (const auto& h : resourcePanels)
        if (const ResourcePanel* row = h.get()) sum += GetFinalMoneyPrice(row->ResourceType);
    // Selling every row stops where the money counter is full.
    const ResourceController* counters = Counters();
    // Each row is capped by the same room on its own, so the sum needs a second cap: with room for
    // 10, rows worth 8 and 6 show 10, not 14.
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        sum, counters ? counters->RoomFor(Corvane::ResourceType::Money) : 0));
}

void ResourceShopSystem::UpdateUI() {
    SetNumber(sellAllMoney, GeSellAllMoneyValue());
    for (const auto& h : resourcePanels) {
        ResourcePanel* row = h.get();
        if (!row) continue;
        const std::int32_t money = GetFinalMoneyPrice(row->ResourceType);
        SetNumber(row->MoneyAmountText, money);
        SetNumber(row->ResourceAmountText,
                  static_cast<std::int64_t>(money) * GetPrice(row->ResourceType));
        if (platform::Button* button = row->BuyButton.get()) button->interactable = money != 0;
    }
}

void ResourceShopSystem::TryToBuy(Corvane::ResourceType type) {
    // Worked out again at the click, as the labels may be old. It is at most held / price, so the
    // units charged below never exceed those held and the product fits 32 bits: 23 held at 5 with
    // room for 3 sells 15 and leaves 8.
    const std::int32_t money = GetFinalMoneyPrice(type);
    ResourceController* counters = Counters();
    if (money == 0 || !counters) {
        UpdateUI();
        return;
    }
    // The units first: the money's credit saves, and that save must not find
    // the sold units still held.
    counters->ReduceMoney(type, money * GetPrice(type));
    counters->AddNewResource(Corvane::ResourceType::Money, money);
    UpdateUI();
    LaunchPieces(type);
}

// Each sale sees the room left by the one before, so earlier rows fill the money counter first:
// with room for 10, rows worth 8 and 6 bring 8 and then 2.
void ResourceShopSystem::CollectAll() {
    for (const auto& h : resourcePanels)
        if (const ResourcePanel* row = h.get()) TryToBuy(row->ResourceType);
}

void ResourceShopSystem::LaunchPieces(Corvane::ResourceType type) {
    ResourceSpawner* spawner = (game ? game->ResourceSpawner.get() : nullptr);
    const CharacterControllerSystem* character = Character();
    platform::SceneObject* end = endResourcePosition.get();
    // The sale is already booked by now; a missing piece of the scene only drops the flying
    // pieces.
    if (!spawner || !character || !character->rigidbody.get() || !end) return;
    for (int i = 0; i < kPiecesPerSale; ++i)
        spawner->SpawnFakeResource(type, character->Player(), end->transform());
}

} // namespace game
