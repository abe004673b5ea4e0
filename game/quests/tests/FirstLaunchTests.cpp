// The quest flow at game start: the tutorial begins unless it is finished, the
// level's start is reported, and the first-launch events go out once per
// record, 3 s after start.

#include "QuestField.h"

using namespace game;
using namespace game::testing;

namespace {

struct FirstLaunch : QuestField {
    std::vector<std::string> CustomEvents() const {
        std::vector<std::string> out;
        for (const std::string& call : Calls(0))
            if (call.starts_with("customEvent ")) out.push_back(call.substr(12));
        return out;
    }
    int LevelStarts() const {
        int n = 0;
        for (const std::string& call : Calls(0))
            n += call == "progressionStart 1";
        return n;
    }
};

TEST_F(FirstLaunch, TheEventsGoOutThreeSecondsAfterStartOnceAndTheRecordIsSaved) {
    StartQuests();
    EXPECT_EQ(LevelStarts(), 1) << "reported at start";
    EXPECT_EQ(tutorial->begun, 1);

    RunFor(2.875f);
    EXPECT_TRUE(CustomEvents().empty());
    EXPECT_FALSE(record().isFirstLaunch);
    RunFor(0.25f);
    EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"first_game_launch", "tutorial_started "}));
    EXPECT_TRUE(record().isFirstLaunch);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.back().isFirstLaunch) << "the mark is saved";

    RunFor(5.f);
    EXPECT_EQ(CustomEvents().size(), 2u);
    EXPECT_EQ(LevelStarts(), 1);
}

TEST_F(FirstLaunch, ALaterLaunchOnlyReportsTheLevelStartAndAFinishedTutorialIsNotBegun) {
    startRecord->isFirstLaunch = true;
    startRecord->isTutorialFinish = true;
    StartQuests();
    RunFor(5.f);
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_TRUE(CustomEvents().empty());
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(tutorial->begun, 0);
}

} // namespace
