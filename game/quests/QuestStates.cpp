/*
 * Fills, moves and finally hides the quest panel, and pays the reward at the end. Entering enable
 * writes the texts and starts the fly-in, active rewrites the progress while ticked, and disable
 * shakes the panel and pays on exit. The tweens report back by setting IsReadyToLeave, which the
 * flow's transitions poll and the exits clear for the next quest. SetQuest must come before a
 * state is entered, since the quest pointers are used unchecked.
 */
#include "game/quests/QuestStates.h"

#include "game/quests/Quest.h"
#include "game/resources/ResourceController.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PreferenceTransaction.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace game {

namespace {
// The icon's shake as the panel opens.
constexpr float kIconShakeSeconds = 0.3f;
constexpr float kIconShakeStrength = 0.2f;
// The wait before the flight (unscaled time) and the flight itself.
constexpr float kFlyInDelay = 0.6f;
constexpr float kFlyInSeconds = 0.6f;
// The panel's shake when the quest is complete.
constexpr float kDoneShakeSeconds = 0.7f;
constexpr float kDoneShakeStrength = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
} // namespace

void ShowProgress(const QuestUI& ui, const Quest& quest) {
    if (platform::Text* progress = ui.Progress.get()) {
        const std::string& line = quest.GetDescriptionProgress();
        if (progress->text != line) progress->SetText(line);
    }
    // The bar is written on each call; with 1 of 2 resources broken its fill is 0.5.
    if (platform::Image* bar = ui.Slider.get()) bar->SetFillAmount(quest.GetCurrentProgress());
}

void QuestEnableState::OnStateEnter() {
    const QuestUI& ui = *parts_.ui;
    // The hook runs before the title, icon and progress are read, so what it changes in the quest
    // shows in this same frame.
    quest_->QuestStart();
    platform::SceneObject* panel = ui.QuestPanel.get();
    if (panel) panel->SetActive(true);
    if (platform::Text* title = ui.Description.get()) title->SetText(quest_->GetMessage());
    if (platform::Image* icon = ui.Image.get()) icon->picture.assign(quest_->GetImage());
    ShowProgress(ui, *quest_);

    platform::TweenService* tweens = parts_.tweens;
    // Without a panel or a tween service no completion callback would come, and the flow would
    // stay in enable.
    if (!panel || !tweens) {
        IsReadyToLeave = true; // nothing to fly in
        return;
    }
    if (platform::Image* icon = ui.Image.get())
        tweens->ShakeScale(icon->transform(), kIconShakeSeconds, kIconShakeStrength, kShakeVibrato,
                           kShakeRandomness, true);
    const QuestUIAnimationConfiguration& fly = *parts_.animation;
    platform::Transform& t = panel->transform();
    t.SetLocalScale(fly.StartScale);
    if (const platform::SceneObject* start = fly.StartPosition.get())
        t.SetPosition(start->transform().position());
    const platform::SceneObject* end = fly.EndPosition.get();
    // Read after the panel was put at StartPosition: with no EndPosition the flight ends where it
    // began and only the scale changes.
    const platform::Vec3 rest = end ? end->transform().position() : t.position();
    platform::Sequence sequence = tweens->NewSequence();
    // Append runs after what came before, Join beside the step last appended: 0.6 s of delay, then
    // the move and the scaling together for 0.6 s, 1.2 s in all.
    sequence.Append(tweens->DelayedCall(kFlyInDelay, [] {}).SetUnscaled())
        .Append(tweens->Move(t, rest, kFlyInSeconds))
        .Join(tweens->LocalScale(t, platform::Vec3(1.f), kFlyInSeconds));
    sequence.BindTo(*parts_.owner).OnComplete([this] { IsReadyToLeave = true; });
}

bool QuestActiveState::IsReadyToLeave() const {
    return quest_->IsQuestCompleted();
}

void QuestActiveState::Tick() {
    ShowProgress(*parts_.ui, *quest_);
}

void QuestDisableState::OnStateEnter() {
    currentQuest_->QuestCompleted();
    platform::SceneObject* panel = parts_.ui->QuestPanel.get();
    if (!panel || !parts_.tweens) {
        IsReadyToLeave = true;
        return;
    }
    parts_.tweens
        ->ShakeScale(panel->transform(), kDoneShakeSeconds, kDoneShakeStrength, kShakeVibrato,
                     kShakeRandomness, true)
        .BindTo(*parts_.owner)
        .OnComplete([this] { IsReadyToLeave = true; });
}

void QuestDisableState::OnStateExit() {
    Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(*parts_.engine);
    const Corvane::GameData* data = bootstrap ? bootstrap->GameData() : nullptr;
    Corvane::PlayerData* record = bootstrap ? bootstrap->PlayerData() : nullptr;
    // A numbered quest pays once per record: a replayed node shows it again
    // after a restart, but its reward was paid the first time. The number and
    // the reward are saved together.
    // Once the tutorial is finished no quest is shown again: nothing is kept.
    const std::int32_t number = record && record->isTutorialFinish ? 0 : currentQuest_->questNumber;
    // With questNumber 4 and a 4 already in paidQuests this is true and no reward is added; number
    // 0, or no record, leaves it false.
    const bool paid = number > 0 && record &&
                      std::ranges::find(record->paidQuests, number) != record->paidQuests.end();
    ResourceController* counters = data ? data->ResourceController.get() : nullptr;
    if (paid)
        parts_.engine->log().Info("Quest {}: its reward was paid to this record before",
                                  currentQuest_->assetName());
    // Without counters neither the reward nor the number is kept, so a later showing can still
    // pay.
    if (counters && !paid) {
        parts_.engine->log().Info("Quest {}: reward paid", currentQuest_->assetName());
        platform::PreferenceTransaction transaction(
            parts_.engine->GetService<platform::PreferenceStore>());
        if (number > 0 && record) record->paidQuests.push_back(number);
        counters->AddNewResource(currentQuest_->AddResource, currentQuest_->AddResourceAmount);
        (void)transaction.Commit(); // a failure is on the log, and neither was kept
    }
    // The same state object serves the next quest: a flag left true would cut that quest's shake
    // short.
    IsReadyToLeave = false;
    if (platform::SceneObject* panel = parts_.ui->QuestPanel.get()) panel->SetActive(false);
}

} // namespace game
