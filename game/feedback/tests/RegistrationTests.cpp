// The feedback configuration as designers write it, and the game's own copy.

#include "game/feedback/FeedbackRegistration.h"
#include "game/feedback/GameFeedback.h"

#include "platform/scene/AssetLibrary.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace game;

namespace {

// Reads the whole file into a string first, since the parser is given text, not a stream.
platform::Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return platform::Json::parse(text.str());
}

TEST(FeedbackRegistration, TheGamesConfigurationGivesEveryMomentAnAudibleCue) {
    platform::ComponentRegistry registry;
    RegisterFeedbackComponents(registry);
    // Checked before loading, so a gap in the registration is not mistaken for a fault in the
    // data.
    EXPECT_TRUE(registry.CheckComplete().empty());
    platform::AssetLibrary assets(registry);
    const auto r = assets.LoadDocuments(
        {{"config/feedback.json", ReadJson(GATHERTON_ASSETS_DIR "/config/feedback.json")}});
    // Stops the test here on failure, because the lookup and the cues below depend on a loaded
    // asset.
    ASSERT_TRUE(r.ok()) << r.error;
    const auto* c = assets.Find<FeedbackConfiguration>("Feedback");
    ASSERT_NE(c, nullptr);
    // Each line refers to a cue inside the loaded asset, so the library must stay alive while the
    // lines are used.
    struct Line {
        const FeedbackCue& cue;
        platform::Effect effect;
        bool rumbles;
    } lines[] = {{c->WoodStrike, platform::Effect::chop, true},
                 {c->StoneStrike, platform::Effect::stoneStrike, true},
                 {c->WheatStrike, platform::Effect::reap, true},
                 {c->PieceArrived, platform::Effect::pieceArrived, false},
                 {c->Coins, platform::Effect::coins, false},
                 {c->Purchase, platform::Effect::purchase, true},
                 {c->QuestDone, platform::Effect::questDone, true},
                 {c->CarEntered, platform::Effect::car, false}};
    for (const Line& l : lines) {
        SCOPED_TRACE(platform::EnumToName(l.effect));
        EXPECT_EQ(l.cue.Effect, l.effect);
        EXPECT_GT(l.cue.Volume, 0.f);
        // A rumble needs both strength and length: a cue with strength 0.5 and length 0 counts as
        // not rumbling.
        EXPECT_EQ(l.cue.RumbleStrength > 0.f && l.cue.RumbleSeconds > 0.f, l.rumbles);
    }
}

TEST(FeedbackRegistration, AnUnknownEffectOrAVolumeOutOfRangeIsRefusedByName) {
    platform::ComponentRegistry registry;
    RegisterFeedbackComponents(registry);
    // Pairs a faulty cue with the word its error must contain: the unknown value itself for an
    // effect, the field's name for a number out of range.
    struct Case {
        const char* cue;
        const char* expected;
    } cases[] = {{R"({"Effect": "bang", "Volume": 0.5})", "bang"},
                 {R"({"Effect": "coins", "Volume": 1.5})", "Volume"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        // A fresh library for each case keeps one refused document from affecting the next.
        platform::AssetLibrary assets(registry);
        // The cue is spliced in as the Coins field of an otherwise plain configuration, so it is
        // the only thing that can be refused.
        const auto r = assets.LoadDocuments(
            {{"config/bad.json",
              platform::Json::parse(std::string(R"({"type": "FeedbackConfiguration", "name": "F",
                                     "fields": {"Coins": )") +
                                    c.cue + "}}")}});
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("config/bad.json"), std::string::npos) << r.error;
    }
}

} // namespace
