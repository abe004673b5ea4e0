#include "game/economy/MoneyGenerator.h"

#include "game/economy/MoneySpawnSystem.h"
#include "game/resources/RunData.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kFadeTime = 0.4f;

// Landing spot `slot` off the drop point, in stack spacings: three in a row
// along z, then two beside them in the gaps (each stays a spacing from the rest).
platform::Vec3 LandingSpot(std::size_t slot, float spacing) {
    // clang-format off
    constexpr platform::Vec3 kSpots[MoneyGenerator::kMaxStacks] = {
        {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}, {0.9f, 0.f, 0.5f}, {0.9f, 0.f, -0.5f}};
    // clang-format on
    return kSpots[slot] * spacing;
}
} // namespace

MoneyGenerator::MoneyGenerator() {
    // Never more than kMaxStacks are kept, so the list never grows in play.
    spawnedMoney.reserve(kMaxStacks);
}

void MoneyGenerator::Awake() {
    tweens_ = engine().GetService<platform::TweenService>();
}

void MoneyGenerator::OnEnable() {
    if (!tweens_) return;
    for (const platform::Handle<platform::Image>& image : moneyImage)
        if (platform::Image* i = image.get()) tweens_->Fade(*i, 1.f, kFadeTime);
    StartCycle();
}

void MoneyGenerator::OnDisable() {
    // A house switched off makes nothing; its ring waits for the next start.
    if (platform::Image* ring = slider.get(); ring && tweens_) tweens_->StopTweensOf(*ring);
}

void MoneyGenerator::StartCycle() {
    const MoneyGeneratorConfiguration* config = moneyGeneratorConfiguration.get();
    platform::Image* ring = slider.get();
    // Picks the first missing reference, so the log names one field at a time.
    const char* unset = !config              ? "moneyGeneratorConfiguration"
                        : !ring              ? "slider"
                        : !startPosition     ? "startPosition"
                        : !dropMoneyPosition ? "dropMoneyPosition"
                                             : nullptr;
    if (unset || !tweens_) {
        // The flag keeps a house that is switched off and on from logging the same error again.
        if (unset && !reportedUnset_)
            engine().log().Error("MoneyGenerator on '{}': {} is not set; it makes no money",
                                 object().Path(), unset);
        reportedUnset_ = true;
        return;
    }
    ring->SetFillAmount(0.f);
    // Must come before the Fade and Fill below, which it would stop as well; it clears what an
    // earlier cycle left running on the ring.
    tweens_->StopTweensOf(*ring);
    tweens_->Fade(*ring, 1.f, kFadeTime);
    tweens_->Fill(*ring, 1.f, config->Timer).OnComplete([this] { RingFull(); });
}

void MoneyGenerator::RingFull() {
    // The next ring starts first, so production goes on even when AddMoney returns early at the
    // cap.
    StartCycle();
    AddMoney();
}

void MoneyGenerator::AddMoney() {
    std::erase_if(spawnedMoney, [](const platform::Handle<platform::SceneObject>& stack) {
        return !stack || !stack->activeSelf();
    });
    if (spawnedMoney.size() >= kMaxStacks) return;

    const MoneyGeneratorConfiguration* config = moneyGeneratorConfiguration.get();
    platform::SceneObject* from = startPosition.get();
    platform::SceneObject* to = dropMoneyPosition.get();
    Corvane::GameData* data = RunData(engine());
    MoneySpawnSystem* spawner = data ? data->MoneySpawnSystem.get() : nullptr;
    if (!config || !from || !to || !spawner) return;
    const std::size_t slot = FreeSlot();
    if (platform::SceneObject* stack = spawner->SpawnMoney(
            config->Amount, from->transform(), to->transform(), LandingSpot(slot, stackSpacing))) {
        spawnedMoney.push_back(stack->handle());
        slots_[slot] = stack->handle();
    }
}

std::size_t MoneyGenerator::FreeSlot() const {
    for (std::size_t i = 0; i < kMaxStacks; ++i) {
        const bool held = std::any_of(spawnedMoney.begin(), spawnedMoney.end(),
                                      [&](const auto& stack) { return stack == slots_[i]; });
        if (!slots_[i] || !held) return i;
    }
    return 0; // unreachable while fewer than kMaxStacks are out
}

} // namespace game
