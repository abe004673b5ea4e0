// The sound and haptics switches: what a press stores, shows and announces, and
// what a start reads.

#include "snippets/settings/SettingsData.h"
#include "snippets/settings/SettingsQuery.h"
#include "snippets/settings/SettingsSwitches.h"
#include "snippets/settings/SettingsUI.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Snippets::Settings;
using platform::test::TempDirectory;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A panel with its two switch buttons (each with an image) over a store in a
// fresh folder, and the run's SettingsSwitches.
struct PanelWorld {
    // The folder is declared first so that it exists before the store is given its path, and is
    // destroyed last, after the engine and its store.
    TempDirectory dir;
    platform::Engine engine;
    // Capturing starts before the store is added, so errors from opening the store count too.
    platform::LogCapture log{engine.log()};
    platform::PreferenceStore& store{engine.AddService<platform::PreferenceStore>(
        engine.log(), platform::PreferenceStoreSettings{dir.path()})};

    // Kept apart from the constructor so that a test can first put values into the store, which
    // the switches then read when they are added.
    SettingsSwitches& AddSwitches() { return engine.AddService<SettingsSwitches>(store); }

    SettingsUI& AddPanel() {
        auto& root = engine.scene().CreateObject("Settings");
        auto& panel = root.AddComponent<SettingsUI>();
        panel._soundEnabledSprite = "SoundOn";
        panel._soundDisabledSprite = "SoundOff";
        panel._hapticEnabledSprite = "HapticOn";
        panel._hapticDisabledSprite = "HapticOff";
        panel._soundButton = AddButton(root, "Sound");
        panel._hapticButton = AddButton(root, "Haptic");
        panel._closeButton = AddButton(root, "Close");
        return panel;
    }
    // The button gets an image on the same object, because Picture() looks for it there.
    platform::Handle<platform::Button> AddButton(platform::SceneObject& parent, std::string name) {
        auto& o = engine.scene().CreateObject(std::move(name), &parent.transform());
        o.AddComponent<platform::Image>();
        return o.AddComponent<platform::Button>().handleAs<platform::Button>();
    }
};

// One switch of the panel, so both are tested by the same table.
struct Switch {
    const char* name;
    std::string_view key;
    // These are pointers to members: they name a field or method of the class without an object,
    // and a test applies them with `panel.*s.button` or `switches.*s.runState`.
    platform::Handle<platform::Button> SettingsUI::*button;
    bool (SettingsUI::*state)() const;
    platform::Event<bool> SettingsUI::*panelEvent;
    platform::Event<bool> SettingsSwitches::*runEvent;
    bool (SettingsSwitches::*runState)() const;
    const char* onPicture;
    const char* offPicture;
};
const Switch kSwitches[] = {
    {"sound", kSoundStateKey, &SettingsUI::_soundButton, &SettingsUI::SoundState,
     &SettingsUI::OnSoundStateChanged, &SettingsSwitches::OnSoundStateChanged,
     &SettingsSwitches::SoundState, "SoundOn", "SoundOff"},
    {"haptic", kHapticStateKey, &SettingsUI::_hapticButton, &SettingsUI::HapticState,
     &SettingsUI::OnHapticStateChanged, &SettingsSwitches::OnHapticStateChanged,
     &SettingsSwitches::HapticState, "HapticOn", "HapticOff"},
};

std::string Picture(const SettingsUI& panel, const Switch& s) {
    return (panel.*s.button)->object().GetComponent<platform::Image>()->picture;
}

TEST(SettingsSwitchesTest, AFirstStartShowsBothOnAndStoresNothing) {
    PanelWorld world;
    SettingsSwitches& switches = world.AddSwitches();
    SettingsUI& panel = world.AddPanel();
    // The panel starts in its first frame; before that its state and pictures are not ready to be
    // checked.
    world.engine.RunFrame(kFrame);
    ASSERT_TRUE(panel.isStarted());
    for (const Switch& s : kSwitches) {
        EXPECT_TRUE((panel.*s.state)()) << s.name;
        EXPECT_TRUE((switches.*s.runState)()) << s.name;
        EXPECT_EQ(Picture(panel, s), s.onPicture) << s.name;
        // Reading a missing key must give the default without writing it back, so "never chosen"
        // stays distinct from "chosen on".
        EXPECT_FALSE(world.store.HasKey(s.key)) << s.name;
    }
    EXPECT_EQ(world.log.CountErrors(), 0u);
}

TEST(SettingsSwitchesTest, ThreePressesStoreZeroOneZeroAndAnnounceEachState) {
    // Each switch gets its own world, so presses of the first cannot hide a mix-up of keys in the
    // second.
    for (const Switch& s : kSwitches) {
        PanelWorld world;
        SettingsSwitches& switches = world.AddSwitches();
        SettingsUI& panel = world.AddPanel();
        world.engine.RunFrame(kFrame);
        std::vector<bool> panelHeard, runHeard;
        (panel.*s.panelEvent).Subscribe([&](bool on) { panelHeard.push_back(on); });
        (switches.*s.runEvent).Subscribe([&](bool on) {
            // Followers hear the change after it was stored.
            EXPECT_EQ(world.store.GetInt(s.key, -1), on ? 1 : 0) << s.name;
            runHeard.push_back(on);
        });
        std::vector<int> stored;
        std::vector<std::string> shown;
        // Both switches begin on with nothing stored. Press 1 turns the switch off and stores 0,
        // press 2 turns it on and stores 1, and press 3 stores 0 again.
        for (int press = 0; press < 3; ++press) {
            ASSERT_TRUE((panel.*s.button)->Click().clicked());
            // The fallback -1 is neither of the stored values, so a press that stored nothing
            // shows up as -1.
            stored.push_back(world.store.GetInt(s.key, -1));
            shown.push_back(Picture(panel, s));
        }
        EXPECT_EQ(stored, (std::vector<int>{0, 1, 0})) << s.name;
        EXPECT_EQ(shown, (std::vector<std::string>{s.offPicture, s.onPicture, s.offPicture}))
            << s.name;
        EXPECT_EQ(panelHeard, (std::vector<bool>{false, true, false})) << s.name;
        // The panel's own event and the run's event must carry the same states in the same number,
        // so a follower may subscribe to either.
        EXPECT_EQ(runHeard, panelHeard) << s.name;
        EXPECT_FALSE((switches.*s.runState)()) << s.name;
        // The other switch was neither stored nor changed.
        const Switch& other = &s == &kSwitches[0] ? kSwitches[1] : kSwitches[0];
        EXPECT_FALSE(world.store.HasKey(other.key)) << s.name;
        EXPECT_TRUE((panel.*other.state)()) << s.name;
    }
}

TEST(SettingsSwitchesTest, AStartReadsWhatIsStored) {
    // Stored values: 0 is off; 1, other numbers and values of another type are on.
    const struct {
        // An empty optional leaves the key out of the store, so that row also covers the default
        // for a missing key.
        std::optional<int> sound;
        std::optional<std::string> haptic;
        bool soundOn, hapticOn;
    } cases[] = {
        {0, std::nullopt, false, true},
        {1, "0", true, true}, // text, not an integer: the default
        {7, std::nullopt, true, true},
    };
    for (const auto& c : cases) {
        PanelWorld world;
        // The values go in before the switches and the panel are made, because both take their
        // state from the store when they start.
        if (c.sound) {
            ASSERT_TRUE(world.store.SetInt(kSoundStateKey, *c.sound));
        }
        if (c.haptic) {
            ASSERT_TRUE(world.store.SetString(kHapticStateKey, *c.haptic));
        }
        SettingsSwitches& switches = world.AddSwitches();
        SettingsUI& panel = world.AddPanel();
        world.engine.RunFrame(kFrame);
        EXPECT_EQ(panel.SoundState(), c.soundOn);
        EXPECT_EQ(panel.HapticState(), c.hapticOn);
        EXPECT_EQ(switches.SoundState(), c.soundOn);
        EXPECT_EQ(Picture(panel, kSwitches[0]), c.soundOn ? "SoundOn" : "SoundOff");
        // The query is asked of the engine, not the panel, and has to agree with both on the same
        // stored values.
        const platform::Json query = SettingsJson(world.engine);
        EXPECT_EQ(query["sound"], c.soundOn);
        EXPECT_EQ(query["haptic"], c.hapticOn);
        ASSERT_EQ(query["panels"].size(), 1u);
        EXPECT_EQ(query["panels"][0]["path"], "Settings");
    }
}

TEST(SettingsSwitchesTest, APanelStartedAgainReadsThePressesOfTheLastRun) {
    TempDirectory dir;
    // Run 0 finds an empty folder, so sound is on, and the press stores 0. Run 1 reads that 0 and
    // finds sound off, which is why the expected value is `run == 0`. The engine of run 0 is gone
    // before run 1 opens the same folder.
    for (int run = 0; run < 2; ++run) {
        platform::Engine engine;
        auto& store = engine.AddService<platform::PreferenceStore>(
            engine.log(), platform::PreferenceStoreSettings{dir.path()});
        SettingsData data(store);
        EXPECT_EQ(data.SoundState, run == 0);
        // Haptics was never pressed, so it stays on in both runs.
        EXPECT_TRUE(data.HapticState);
        if (run == 0) data.SwitchSound();
    }
}

TEST(SettingsSwitchesTest, WithoutAStoreThePanelSaysSoAndItsButtonsDoNothing) {
    platform::Engine engine;
    platform::LogCapture log(engine.log());
    auto& root = engine.scene().CreateObject("Settings");
    auto& panel = root.AddComponent<SettingsUI>();
    auto& button = engine.scene().CreateObject("Sound", &root.transform());
    panel._soundButton = button.AddComponent<platform::Button>().handleAs<platform::Button>();
    engine.RunFrame(kFrame);
    EXPECT_TRUE(log.ContainsError("SettingsUI: the engine has no preference store"));
    // Without a store the panel does not bind its button at all, so a click has nothing to reach.
    EXPECT_EQ(panel._soundButton->listenerCount(), 0u);
    // The method is also called directly, since other code can do so without a button. It must
    // leave the state at its default, which is on.
    panel.SwitchSound();
    EXPECT_TRUE(panel.SoundState());
}

TEST(SettingsSwitchesTest, ARemovedPanelLeavesNoListenerOnItsButtons) {
    PanelWorld world;
    // This world has no SettingsSwitches, so the panel must bind its buttons with the store alone.
    SettingsUI& panel = world.AddPanel();
    world.engine.RunFrame(kFrame);
    // The handle is copied out first, because the `panel` reference must not be used once the
    // panel is destroyed.
    auto sound = panel._soundButton;
    EXPECT_EQ(sound->listenerCount(), 1u);
    world.engine.scene().Destroy(panel);
    // A frame is run so that the removal is complete before the listeners are counted.
    world.engine.RunFrame(kFrame);
    // Only the panel component was destroyed, not its object, so the button must still be there
    // for the checks below.
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->listenerCount(), 0u);
    // The button still takes the click, but with no listener left nothing is stored under the
    // sound key.
    EXPECT_TRUE(sound->Click().clicked());
    EXPECT_FALSE(world.store.HasKey(kSoundStateKey));
}

} // namespace
