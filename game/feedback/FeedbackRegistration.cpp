/*
 * Describes the cue record, the configuration asset and the component that plays it to the
 * registry, binding each field name used in data files to its member.
 */
#include "game/feedback/FeedbackRegistration.h"

#include "game/feedback/GameFeedback.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterFeedbackComponents(platform::ComponentRegistry& registry) {
    // A value outside its range makes the load fail with the field named, so a Volume of 1.5 is
    // refused, not clamped. Effect is written as a name, and an unknown one is refused too.
    registry.AddRecord<FeedbackCue>("FeedbackCue")
        .Field("Effect", &FeedbackCue::Effect)
        .Field("Volume", &FeedbackCue::Volume, platform::Between(0, 1))
        .Field("RumbleStrength", &FeedbackCue::RumbleStrength, platform::Between(0, 1))
        .Field("RumbleSeconds", &FeedbackCue::RumbleSeconds, platform::Between(0, 5));
    registry.AddAsset<FeedbackConfiguration>("FeedbackConfiguration")
        .Field("WoodStrike", &FeedbackConfiguration::WoodStrike)
        .Field("StoneStrike", &FeedbackConfiguration::StoneStrike)
        .Field("WheatStrike", &FeedbackConfiguration::WheatStrike)
        .Field("PieceArrived", &FeedbackConfiguration::PieceArrived)
        .Field("Coins", &FeedbackConfiguration::Coins)
        .Field("Purchase", &FeedbackConfiguration::Purchase)
        .Field("QuestDone", &FeedbackConfiguration::QuestDone)
        .Field("CarEntered", &FeedbackConfiguration::CarEntered);
    registry.Add<GameFeedback>("GameFeedback").Field("configuration", &GameFeedback::configuration);
}

} // namespace game
