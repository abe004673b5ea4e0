// The Escape key: it closes the top panel that shows (through its close button
// when it has one), or opens the settings when no panel shows.

#include "snippets/settings/EscapeKey.h"
#include "snippets/settings/SettingsScreen.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace Snippets::Settings;

namespace {

struct EscapeWorld : ::testing::Test {
    platform::Engine engine;
    platform::Input& input = engine.AddService<platform::Input>();
    platform::LogCapture log{engine.log()};
    // Members are initialized in the order they are declared, and Child uses the engine and a
    // parent's transform. The engine therefore stays first and each parent stands above its
    // children.
    platform::SceneObject& hud = engine.scene().CreateObject("HUD");
    platform::SceneObject& screenObject = Child("Settings", hud);
    platform::SceneObject& open = Child("Open", screenObject);
    platform::SceneObject& settingsPanel = Child("Panel", screenObject);
    platform::SceneObject& settingsClose = Child("Close", settingsPanel);
    platform::SceneObject& shop = Child("Shop", hud);
    platform::SceneObject& shopClose = Child("Close", shop);
    platform::SceneObject& claim = Child("Claim", hud); // a panel without a close button
    platform::Button& openButton = open.AddComponent<platform::Button>();
    platform::Button& settingsCloseButton = settingsClose.AddComponent<platform::Button>();
    platform::Button& shopCloseButton = shopClose.AddComponent<platform::Button>();
    SettingsScreen* screen = nullptr;
    EscapeKey* key = nullptr;
    int shopClosedByButton = 0;

    platform::SceneObject& Child(const char* name, platform::SceneObject& parent) {
        return engine.scene().CreateObject(name, &parent.transform());
    }

    void SetUp() override {
        hud.SetActive(false); // fields set before waking, as a scene file sets them
        settingsPanel.SetActive(false);
        shop.SetActive(false);
        claim.SetActive(false);
        auto& ui = settingsPanel.AddComponent<SettingsUI>();
        ui._closeButton = settingsCloseButton.handleAs<platform::Button>();
        screen = &screenObject.AddComponent<SettingsScreen>();
        screen->openButton = openButton.handleAs<platform::Button>();
        screen->panel = ui.handleAs<SettingsUI>();
        screen->hideOnOpen = {open.handle()};
        // The listener counts as well as hides, so a test can tell the two ways of closing apart:
        // the count goes up when the button was clicked and stays put when the panel was merely
        // switched off.
        shopCloseButton.AddListener([this] {
            ++shopClosedByButton;
            shop.SetActive(false);
        });
        key = &hud.AddComponent<EscapeKey>();
        // The shop stands before the claim panel here, and the first test expects it to close
        // first. The claim entry has an empty button handle, which covers a panel that can only be
        // switched off.
        key->panels = {{settingsPanel.handle(), settingsCloseButton.handleAs<platform::Button>()},
                       {shop.handle(), shopCloseButton.handleAs<platform::Button>()},
                       {claim.handle(), {}}};
        key->settings = screen->handleAs<SettingsScreen>();
        hud.SetActive(true);
        engine.RunFrame(0.02f);
    }

    // Escape pressed and let go between two frames, as a quick tap.
    void Tap() {
        // Both changes arrive before the frame runs, so the key is already up by then. Code that
        // only asked whether the key is held would miss this tap.
        input.SetKey(platform::KeyCode::Escape, true);
        input.SetKey(platform::KeyCode::Escape, false);
        engine.RunFrame(0.02f);
    }
};

// Each tap may do one thing only, so the state is checked after every tap: shop closed, claim
// closed, settings opened, settings closed.
TEST_F(EscapeWorld, EscapeClosesTheTopPanelFirstThenOpensTheSettings) {
    shop.SetActive(true);
    claim.SetActive(true);
    Tap();
    EXPECT_FALSE(shop.activeSelf()) << "the shop lies above the claim panel";
    EXPECT_EQ(shopClosedByButton, 1) << "through its close button, as a click would";
    EXPECT_TRUE(claim.activeSelf());
    Tap();
    EXPECT_FALSE(claim.activeSelf()) << "no close button: switched off";
    EXPECT_FALSE(screen->isOpen());

    Tap();
    EXPECT_TRUE(screen->isOpen()) << "nothing showed: the settings open";
    EXPECT_FALSE(open.activeSelf());
    // This frame brings no new key event. If the earlier tap were handled a second time, the
    // settings would close again here.
    engine.RunFrame(0.02f);
    EXPECT_TRUE(screen->isOpen()) << "one press, one action";
    Tap();
    EXPECT_FALSE(screen->isOpen()) << "and close again";
    EXPECT_TRUE(open.activeSelf());
}

TEST_F(EscapeWorld, TheSettingsDoNotOpenWhileTheirOpenButtonIsOffScreen) {
    open.SetActive(false); // a scene that hides the settings button for now
    // Press is called directly to check its result as well: false when there was nothing to close
    // or open, true once a panel was closed.
    EXPECT_FALSE(key->Press());
    EXPECT_FALSE(screen->isOpen());
    open.SetActive(true);
    // The shop itself is on but its button is off, so the panel has to close without the listener
    // running, which leaves the count at 0.
    shopClose.SetActive(false); // a close button that is not on screen is not clicked
    shop.SetActive(true);
    EXPECT_TRUE(key->Press());
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(shopClosedByButton, 0);
}

} // namespace
