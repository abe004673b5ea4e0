/*
 * Fills the purchase panel for one zone and passes the press of its button on. Zones use the
 * UpdateUI overload that takes a handle: it stores the handle, then calls the general overload
 * with a small callback to BuyTarget, which looks the zone up at the click. Every call rewrites
 * the panel, so one panel can serve several zones in turn. The flag listening_ records whether the
 * button holds this panel's own callback, which OnDestroy must remove.
 */
#include "game/economy/BuyZoneUI.h"

#include "game/economy/BuyZoneController.h"

#include "game/pooling/UIObjectBilboard.h"
#include "game/resources/IconManager.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {

// Writes `value` in decimal after `prefix` into `label`, without allocating
// once the label has held a text that long.
void SetNumber(platform::Text& label, std::string_view prefix, int value) {
    // A 32-bit int takes at most 11 characters, so a prefix of up to 21 fits; "Lvl " needs 15 in
    // all. to_chars writes no terminator, hence the explicit length below.
    char buffer[32];
    std::copy(prefix.begin(), prefix.end(), buffer);
    const auto end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, value).ptr;
    label.SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Null when any link of the chain is missing; the price blocks are then shown without icons.
const IconManager* Icons(platform::Engine& engine) {
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    const Corvane::GameData* data = bootstrap ? bootstrap->GameData() : nullptr;
    return data ? data->IconManager.get() : nullptr;
}

} // namespace

void BuyZoneUI::UpdateUI(const PriceConfiguration* price,
                         const platform::Handle<platform::SceneObject>& newUIBilboard, int levl,
                         std::function<void()> buyAction, BuyType buyType, bool isCanBeBuy,
                         std::string_view descriptionText, std::string_view nameText) {
    if (platform::Text* label = name.get()) label->SetText(nameText);
    if (platform::Text* label = description.get()) label->SetText(descriptionText);

    platform::Button* button = buyWithoutMoneyButton.get();
    if (button) button->interactable = isCanBeBuy;
    if (platform::Image* face = buttinImage.get())
        face->picture.assign(levl == 1 ? buySprite : upgradeSprite);
    if (platform::Text* label = levelText.get()) SetNumber(*label, "Lvl ", levl);
    if (button) {
        // Without this, one click would also run the actions of zones the panel showed earlier.
        button->RemoveAllListeners();
        button->AddListener(std::move(buyAction));
    }
    // Cleared for an action supplied by the caller; the handle overload sets it again once this
    // call has returned.
    listening_ = false;

    // All blocks go off first: after a price of three lines, a price of one line must not leave
    // the second and third block showing.
    for (const BuyZoneUIConstructor& block : buyZoneUIConstructors)
        if (platform::SceneObject* root = block.ContructorRoot.get()) root->SetActive(false);

    const auto picture =
        std::find_if(zoneConfigurations.begin(), zoneConfigurations.end(),
                     [buyType](const BuyZoneConfiguration& c) { return c.BuyType == buyType; });
    // A type without an entry leaves the picture as it was.
    if (picture != zoneConfigurations.end())
        if (platform::Image* image = upgradeImage.get()) image->picture.assign(picture->Sprite);

    if (UIObjectBilboard* follow = uiObjectBilboard.get()) follow->target = newUIBilboard;

    if (!price) return;
    const IconManager* icons = Icons(engine());
    // The shorter length keeps both indexes in range: three lines on a panel of two blocks show
    // two.
    const std::size_t shown =
        std::min(price->PriceConfigurations.size(), buyZoneUIConstructors.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const BlockPriceConfiguration& line = price->PriceConfigurations[i];
        const BuyZoneUIConstructor& block = buyZoneUIConstructors[i];
        if (platform::Image* image = block.Image.get()) {
            const std::string* icon = icons ? icons->GetIcon(line.ResourceType) : nullptr;
            if (icon)
                image->picture.assign(*icon);
            else
                image->picture.clear();
        }
        if (platform::SceneObject* root = block.ContructorRoot.get()) root->SetActive(true);
        if (platform::Text* label = block.PriceText.get())
            SetNumber(*label, {}, line.AmountResource);
    }
}

void BuyZoneUI::UpdateUI(const PriceConfiguration* price,
                         const platform::Handle<platform::SceneObject>& newUIBilboard, int levl,
                         const platform::Handle<BuyZoneController>& zone, BuyType buyType,
                         bool isCanBeBuy, std::string_view descriptionText,
                         std::string_view nameText) {
    // The callback captures only the panel and reads this handle at the click, so the handle has
    // to be kept in a member.
    target_ = zone;
    // A lambda of one pointer is kept inside the std::function, without the heap.
    UpdateUI(
        price, newUIBilboard, levl, [this] { BuyTarget(); }, buyType, isCanBeBuy, descriptionText,
        nameText);
    listening_ = true;
}

void BuyZoneUI::BuyTarget() {
    if (BuyZoneController* zone = target_.get()) zone->TryToBuyZone();
}

// The callback holds a raw pointer to this panel, and the button may outlive it, so the listener
// is taken off here. A caller's own action is left alone.
void BuyZoneUI::OnDestroy() {
    if (!listening_) return;
    if (platform::Button* button = buyWithoutMoneyButton.get()) button->RemoveAllListeners();
}

} // namespace game
