/*
 * Changes the player's counters and redraws their widgets from them. Credits go through
 * AddNewResource, which starts the shake, changes the counter, redraws, saves and then tells the
 * listeners; ReduceMoney only changes and redraws. Both find the record entry through Counter and
 * add through Saturated, so a missing counter is skipped and a full one does not wrap.
 * shakedResources holds the kinds whose shake is still running, from ShakeResource until EndShake.
 */
#include "game/resources/ResourceController.h"

#include "game/resources/IconManager.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace game {

namespace {
// The widget shake when a counter grows; credits during it start no other.
constexpr float kShakeDuration = 0.3f;
constexpr float kShakeStrength = 0.2f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
constexpr Corvane::ResourceType kAllTypes[] = {
    Corvane::ResourceType::Wood, Corvane::ResourceType::Money, Corvane::ResourceType::Stone,
    Corvane::ResourceType::Wheat};
constexpr std::int32_t kHackAmount = 100;

// `amount` + `change`, held at the 32-bit bounds: a counter that would pass one
// stays at it instead of wrapping round to the other end.
std::int32_t Saturated(std::int32_t amount, std::int64_t change) {
    using Limits = std::numeric_limits<std::int32_t>;
    // The sum is made in 64 bits and clamped before narrowing: 2147483600 + 100 gives 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{amount} + change, Limits::min(), Limits::max()));
}
} // namespace

void ResourceController::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
}

void ResourceController::OnInit() {
    // ShakeResource lists a kind at most once, so room for one entry per kind keeps later credits
    // from growing the list.
    shakedResources.reserve(std::size(kAllTypes));
    // The counters must exist before UpdateUI, which passes over widgets whose kind has none.
    player->EnsureResourceCounters();
    game->ResourceController = handleAs<ResourceController>();
    UpdateUI();
}

// Returns the first entry of that kind inside the player record itself, so writing through the
// pointer changes the saved data. Null when there is no player, no list or no such entry.
Corvane::ResourceConfiguration*
ResourceController::Counter(Corvane::ResourceType resourceType) const {
    if (!player || !player->ResourceConfigurations) return nullptr;
    for (Corvane::ResourceConfiguration& c : *player->ResourceConfigurations)
        if (c.ResourceType == resourceType) return &c;
    return nullptr;
}

std::int32_t ResourceController::GetResourceValue(Corvane::ResourceType resourceType) const {
    const Corvane::ResourceConfiguration* c = Counter(resourceType);
    return c ? c->AmountResource : 0;
}

bool ResourceController::ResourceCheck(Corvane::ResourceType resourceType,
                                       std::int32_t value) const {
    const Corvane::ResourceConfiguration* c = Counter(resourceType);
    // A missing counter fails even a check for 0, unlike a counter that holds 0.
    return c && c->AmountResource >= value;
}

std::int32_t ResourceController::RoomFor(Corvane::ResourceType resourceType) const {
    const Corvane::ResourceConfiguration* c = Counter(resourceType);
    if (!c) return 0;
    constexpr std::int64_t kTop = std::numeric_limits<std::int32_t>::max();
    // kTop is 64 bits wide, so a negative balance cannot overflow the subtraction; the clamp then
    // brings the result back to kTop. A counter at 2147483000 has room for 647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(kTop - c->AmountResource, 0, kTop));
}

void ResourceController::AddNewResource(Corvane::ResourceType resourceType, std::int32_t value) {
    ShakeResource(resourceType);
    if (Corvane::ResourceConfiguration* c = Counter(resourceType))
        c->AmountResource = Saturated(c->AmountResource, value);
    UpdateUI();
    if (Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine()))
        bootstrap->SaveEvent.Invoke();
    // Listeners get the amount asked for, even when the counter stopped at a bound and took less.
    OnResourceAdded.Invoke(resourceType, value);
}

void ResourceController::ReduceMoney(Corvane::ResourceType resourceType, std::int32_t value) {
    // Widened before the sign is turned, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    if (Corvane::ResourceConfiguration* c = Counter(resourceType))
        c->AmountResource = Saturated(c->AmountResource, -std::int64_t{value});
    UpdateUI();
}

void ResourceController::AddMaxResource(std::int32_t /*addValue*/) {
    UpdateUI();
}

void ResourceController::Hack() {
    // Each kind is a full credit, with its own shake, save and OnResourceAdded.
    for (Corvane::ResourceType type : kAllTypes)
        AddNewResource(type, kHackAmount);
}

// GameData is asked first; the lookup through Bootstrap serves a redraw made before the icon table
// is registered there.
IconManager* ResourceController::Icons() const {
    if (game && game->IconManager) return game->IconManager.get();
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine());
    return bootstrap ? bootstrap->GetSystem<IconManager>() : nullptr;
}

void ResourceController::UpdateUI() {
    IconManager* icons = Icons();
    for (const ResourceUIConfiguration& widget : resourceUIConfigurations) {
        const Corvane::ResourceConfiguration* c = Counter(widget.ResourceType);
        if (!c) continue;
        platform::SceneObject* block = widget.ResourceBlock.get();
        // Only exactly 0 hides the block; a balance driven below 0 by ReduceMoney is still drawn,
        // with its minus sign.
        if (c->AmountResource == 0) {
            if (block) block->SetActive(false);
            continue;
        }
        if (platform::Image* image = widget.Image.get()) {
            const std::string* icon = icons ? icons->GetIcon(widget.ResourceType) : nullptr;
            // A kind without an icon gets an empty picture instead of keeping an old one.
            if (icon)
                image->picture.assign(*icon);
            else
                image->picture.clear();
        }
        if (platform::Text* text = widget.ResourceText.get()) {
            char buffer[16];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, c->AmountResource).ptr;
            text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
        }
        // Switched on last, once picture and text are current.
        if (block) block->SetActive(true);
    }
}

void ResourceController::ShakeResource(Corvane::ResourceType resourceType) {
    // A credit during a running shake starts no second one, so several pieces arriving together
    // shake the widget once.
    if (std::find(shakedResources.begin(), shakedResources.end(), resourceType) !=
        shakedResources.end())
        return;
    shakedResources.push_back(resourceType);
    for (const ResourceUIConfiguration& widget : resourceUIConfigurations) {
        if (widget.ResourceType != resourceType) continue;
        if (platform::Image* image = widget.Image.get(); image && tweens_)
            tweens_->ShakeScale(image->transform(), kShakeDuration, kShakeStrength, kShakeVibrato,
                                kShakeRandomness, true);
        // Only the first widget of the kind shakes, even if more are configured.
        break;
    }
    // The wait before the next shake: a delayed call bound to the controller,
    // which allocates nothing per credit.
    if (tweens_)
        tweens_->DelayedCall(kShakeDuration, [this, resourceType] { EndShake(resourceType); })
            .BindTo(object());
    else
        EndShake(resourceType);
}

// Lets the kind shake again. Without a tween service ShakeResource calls this at once, so the kind
// does not stay locked in the list.
void ResourceController::EndShake(Corvane::ResourceType resourceType) {
    std::erase(shakedResources, resourceType);
}

} // namespace game
