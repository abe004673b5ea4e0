/*
 * Turns game events into sounds and rumbles. Start() fetches the services and follows the two
 * settings switches, then Listen() subscribes to the sources in the scene, provided there is a
 * configuration. From then on each event picks a cue and hands it to Play(), which checks the
 * switches and passes the cue on to audio and haptics. The subscriptions are kept beside handles
 * to their sources, so OnDestroy() can undo them even when some sources have gone first.
 */
#include "game/feedback/GameFeedback.h"

#include "game/character/CharacterAttackController.h"
#include "game/character/CharacterControllerSystem.h"
#include "game/economy/BuyZoneController.h"
#include "game/quests/QuestStateMachine.h"
#include "game/resources/ResourceController.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "snippets/settings/SettingsSwitches.h"

namespace game {

namespace {

// Subscribes `handler` to `event` of every component `found`, remembering each
// subscription so it can be undone.
template <class T, class Pick, class Handler>
void SubscribeAll(const std::vector<T*>& found,
                  std::vector<std::pair<platform::Handle<T>, platform::SubscriptionId>>& into,
                  Pick event, Handler handler) {
    // The source is kept as a handle, not a pointer, because it may be destroyed before this
    // component is.
    for (T* source : found)
        into.emplace_back(platform::MakeHandle(source), event(*source).Subscribe(handler));
}

template <class T, class Pick>
void UnsubscribeAll(std::vector<std::pair<platform::Handle<T>, platform::SubscriptionId>>& from,
                    Pick event) {
    // A handle whose source is gone yields null, and there is nothing left to unsubscribe from.
    for (auto& [handle, id] : from)
        if (T* source = handle.get()) event(*source).Unsubscribe(id);
    // Emptying the list makes a second call harmless.
    from.clear();
}

} // namespace

void GameFeedback::Start() {
    audio_ = engine().GetService<platform::AudioService>();
    haptics_ = engine().GetService<platform::Haptics>();
    switches_ = Snippets::Settings::SettingsSwitches::Of(engine());
    // The switches are followed before the configuration check, so these two subscriptions exist
    // even when Listen() is not reached; OnDestroy() therefore tests only switches_.
    if (switches_) {
        soundSwitch_ = switches_->OnSoundStateChanged.Subscribe([this](bool on) {
            if (!on && audio_) audio_->StopAll();
        });
        hapticSwitch_ = switches_->OnHapticStateChanged.Subscribe([this](bool on) {
            if (!on && haptics_) haptics_->Stop();
        });
    }
    // Returning here also guards Listen(), whose handlers dereference the configuration pointer
    // without checking it.
    if (!configuration.get()) {
        engine().log().Error("GameFeedback on '{}': no configuration; the game stays silent",
                             object().Path());
        return;
    }
    Listen();
}

void GameFeedback::Listen() {
    const FeedbackConfiguration* c = configuration.get(); // assets outlive the scene
    const platform::Scene& s = scene();
    constexpr auto kAll = platform::FindMode::IncludeInactive;

    std::vector<CharacterAttackController*> attackers;
    s.FindComponents(attackers, kAll);
    // The flag is read only here, so changing isEnemy after the start neither adds nor removes an
    // attacker.
    std::erase_if(attackers, [](const CharacterAttackController* a) { return a->isEnemy; });
    SubscribeAll(
        attackers, attackers_, [](CharacterAttackController & a) -> auto& { return a.OnStrike; },
        [this](Corvane::AttackType kind) {
            if (const FeedbackCue* cue = StrikeCue(kind)) Play(*cue);
        });

    std::vector<BuyZoneController*> zones;
    s.FindComponents(zones, kAll);
    SubscribeAll(
        zones, zones_, [](BuyZoneController & z) -> auto& { return z.Purchased; },
        [this, c](BuyZoneController&) { Play(c->Purchase); });

    std::vector<ResourceController*> counters;
    s.FindComponents(counters, kAll);
    // The amount is ignored: a credit of 5 money plays the coins cue once, not five times.
    SubscribeAll(
        counters, counters_, [](ResourceController & r) -> auto& { return r.OnResourceAdded; },
        [this, c](Corvane::ResourceType type, std::int32_t) {
            Play(type == Corvane::ResourceType::Money ? c->Coins : c->PieceArrived);
        });

    std::vector<QuestStateMachine*> quests;
    s.FindComponents(quests, kAll);
    SubscribeAll(
        quests, quests_, [](QuestStateMachine & q) -> auto& { return q.OnQuestCompleted; },
        [this, c](Quest&) { Play(c->QuestDone); });

    std::vector<CharacterControllerSystem*> characters;
    s.FindComponents(characters, kAll);
    SubscribeAll(
        characters, characters_,
        [](CharacterControllerSystem & p) -> auto& { return p.OnCarEntered; },
        [this, c](ICar&) { Play(c->CarEntered); });
}

// Gives null when there is no configuration or the kind has no cue, and the strike handler then
// plays nothing.
const FeedbackCue* GameFeedback::StrikeCue(Corvane::AttackType kind) const {
    const FeedbackConfiguration* c = configuration.get();
    if (!c) return nullptr;
    switch (kind) {
    case Corvane::AttackType::Wood:
        return &c->WoodStrike;
    case Corvane::AttackType::Stone:
        return &c->StoneStrike;
    case Corvane::AttackType::Wheat:
        return &c->WheatStrike;
    }
    return nullptr;
}

void GameFeedback::Play(const FeedbackCue& cue) {
    // The switches are asked on every call, so a change applies from the next cue on, and either
    // half can play without the other.
    const bool sound = !switches_ || switches_->SoundState();
    const bool haptic = !switches_ || switches_->HapticState();
    if (sound && audio_) audio_->Play(cue.Effect, cue.Volume);
    if (haptic && haptics_) haptics_->Rumble(cue.Effect, cue.RumbleStrength, cue.RumbleSeconds);
}

// The handlers capture this, so every subscription has to be undone before the component goes; one
// left behind would call into a destroyed object.
void GameFeedback::OnDestroy() {
    if (switches_) {
        switches_->OnSoundStateChanged.Unsubscribe(soundSwitch_);
        switches_->OnHapticStateChanged.Unsubscribe(hapticSwitch_);
    }
    UnsubscribeAll(
        attackers_, [](CharacterAttackController & a) -> auto& { return a.OnStrike; });
    UnsubscribeAll(
        zones_, [](BuyZoneController & z) -> auto& { return z.Purchased; });
    UnsubscribeAll(
        counters_, [](ResourceController & r) -> auto& { return r.OnResourceAdded; });
    UnsubscribeAll(
        quests_, [](QuestStateMachine & q) -> auto& { return q.OnQuestCompleted; });
    UnsubscribeAll(
        characters_, [](CharacterControllerSystem & p) -> auto& { return p.OnCarEntered; });
}

} // namespace game
