// The screen that hosts the settings panel: the open button shows the panel
// and hides what it should, the panel's close button undoes both, and a
// switched-off screen no longer listens.

#include "snippets/settings/SettingsScreen.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace Snippets::Settings;

namespace {

// The members are built in the order they are declared, and each needs those above it: the objects
// need the engine, the children need their parent, and the buttons need the objects they sit on.
// Moving a line up can use a member before it exists.
struct ScreenWorld : ::testing::Test {
    platform::Engine engine;
    platform::LogCapture log{engine.log()};
    platform::SceneObject& root = engine.scene().CreateObject("Screen");
    platform::SceneObject& open = Child("Open", root);
    platform::SceneObject& panelObject = Child("Panel", root);
    platform::SceneObject& close = Child("Close", panelObject);
    platform::Button& openButton = open.AddComponent<platform::Button>();
    platform::Button& closeButton = close.AddComponent<platform::Button>();
    SettingsScreen* screen = nullptr;

    // The member initialisers above call this while the fixture is still being built, so it may
    // touch only the engine, which is declared first.
    platform::SceneObject& Child(const char* name, platform::SceneObject& parent) {
        return engine.scene().CreateObject(name, &parent.transform());
    }

    void SetUp() override {
        // The panel starts hidden, which is the closed state the first test expects from isOpen().
        panelObject.SetActive(false);
        auto& ui = panelObject.AddComponent<SettingsUI>();
        ui._closeButton = closeButton.handleAs<platform::Button>();
        root.SetActive(false); // the fields are set before it wakes, as a scene file sets them
        screen = &root.AddComponent<SettingsScreen>();
        screen->openButton = openButton.handleAs<platform::Button>();
        screen->panel = ui.handleAs<SettingsUI>();
        screen->hideOnOpen = {open.handle()};
        // Switching the root on is what wakes the screen, so everything it binds to must be set
        // above this line.
        root.SetActive(true);
    }
};

TEST_F(ScreenWorld, TheOpenButtonShowsThePanelAndItsCloseButtonHidesIt) {
    EXPECT_FALSE(screen->isOpen());
    ASSERT_TRUE(openButton.Click().clicked());
    EXPECT_TRUE(screen->isOpen());
    EXPECT_FALSE(open.activeSelf()) << "the open button hides while the panel shows";
    ASSERT_TRUE(closeButton.Click().clicked());
    EXPECT_FALSE(screen->isOpen());
    EXPECT_TRUE(open.activeSelf());
    // The second opening shows that closing left the screen's listener on the open button in
    // place.
    ASSERT_TRUE(openButton.Click().clicked()) << "and opens it again";
    EXPECT_TRUE(screen->isOpen());
}

TEST_F(ScreenWorld, ASwitchedOffScreenLetsGoOfBothButtons) {
    // Both counts are taken before the panel was ever shown, so the screen listens to the close
    // button from its waking on, not from the first opening.
    EXPECT_EQ(openButton.listenerCount(), 1u);
    EXPECT_EQ(closeButton.listenerCount(), 1u);
    screen->SetEnabled(false);
    EXPECT_EQ(openButton.listenerCount(), 0u);
    EXPECT_EQ(closeButton.listenerCount(), 0u);
    screen->SetEnabled(true);
    // Exactly one listener: switching on must not add a second, or a single click would be handled
    // twice.
    EXPECT_EQ(closeButton.listenerCount(), 1u) << "bound again, once";
}

} // namespace
