#pragma once
// FeedbackConfiguration: what the player hears and feels at each moment of play.
// One cue per moment: the effect and its volume, and a rumble (strength and
// length; a strength or length of 0 is no rumble).

#include "framework/IInjectable.h"
#include "platform/audio/Effect.h"

namespace game {

struct FeedbackCue {
    platform::Effect Effect = platform::Effect::chop;
    float Volume = 0.f;         // 0..1 of full scale; 0: no sound
    float RumbleStrength = 0.f; // 0..1 of the motors' force; 0: no rumble
    float RumbleSeconds = 0.f;  // seconds; 0: no rumble
};

class FeedbackConfiguration : public Corvane::ConfigurationAsset {
public:
    FeedbackCue WoodStrike;   // a swing lands on a tree
    FeedbackCue StoneStrike;  // ... on a stone
    FeedbackCue WheatStrike;  // ... on a wheat field
    FeedbackCue PieceArrived; // wood, stone or wheat credited
    FeedbackCue Coins;        // money credited
    FeedbackCue Purchase;     // a buy zone paid for
    FeedbackCue QuestDone;    // the quest on show complete
    FeedbackCue CarEntered;   // the player gets into a car
};

} // namespace game
