#pragma once
// GameFeedback: the game's sounds and rumbles. At start it listens to the
// moments of play that have a cue in its configuration:
//
// clang-format off
//   a swing of the player or a car that damages something   -> the strike of its kind
//   a credit to the counters (a piece arriving, a reward)   -> the piece, or coins for money
//   a buy zone paid for                                     -> the purchase
//   the quest on show complete                              -> the quest done
//   the player getting into a car                           -> the car
// clang-format on
//
// and plays the cue's effect through the audio service while the sound switch
// is on, and its rumble through the haptics service while the haptic switch is
// on. Switching sound off silences what is playing at once; switching haptics
// off stops a running rumble. Without the settings service both switches count
// as on; without an audio or haptics service that half does nothing.
//
// The sources are found once, at start, inactive ones included: the scene's
// attackers that are not helpers, buy zones, counters, quest flow and player
// character. Helpers' swings make no sound (they work all over the map).

#include "game/feedback/FeedbackConfiguration.h"

#include "framework/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

#include <utility>
#include <vector>

namespace platform {
class AudioService;
class Haptics;
} // namespace platform

namespace Snippets::Settings {
class SettingsSwitches;
}

namespace game {

class BuyZoneController;
class CharacterAttackController;
class CharacterControllerSystem;
class QuestStateMachine;
class ResourceController;

class GameFeedback : public platform::Component {
public:
    // --- Designer field.
    platform::AssetRef<FeedbackConfiguration> configuration;

    // Sounds and rumbles `cue` as the switches allow.
    void Play(const FeedbackCue& cue);

    void Start() override;
    void OnDestroy() override;

private:
    const FeedbackCue* StrikeCue(Corvane::AttackType kind) const;
    void Listen();

    template <class T>
    using Subscriptions = std::vector<std::pair<platform::Handle<T>, platform::SubscriptionId>>;

    platform::AudioService* audio_ = nullptr;
    platform::Haptics* haptics_ = nullptr;
    Snippets::Settings::SettingsSwitches* switches_ = nullptr;
    platform::SubscriptionId soundSwitch_, hapticSwitch_;
    Subscriptions<CharacterAttackController> attackers_;
    Subscriptions<BuyZoneController> zones_;
    Subscriptions<ResourceController> counters_;
    Subscriptions<QuestStateMachine> quests_;
    Subscriptions<CharacterControllerSystem> characters_;
};

} // namespace game
