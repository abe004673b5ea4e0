// Injection by field type, the camera installer, UI screens and the data initializer.

#include "TestSystems.h"

#include "framework/CameraInstaller.h"
#include "framework/DataInitializer.h"
#include "framework/GameSystemWithScreen.h"
#include "framework/UIManager.h"

#include "platform/camera/CameraService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::Testing;
using ::testing::ElementsAre;

namespace {

// This small family tells exact matches from base matches: two classes share PriceConfiguration,
// and the third is related to them only through ConfigurationAsset.
class PriceConfiguration : public ConfigurationAsset {};
class CheapPrices : public PriceConfiguration {};
class DearPrices : public PriceConfiguration {};
class OtherConfiguration : public ConfigurationAsset {};

// Screens are registered and fetched by their class, so each one that a test wants to look up
// needs a subclass of its own.
class ShopScreen : public UIScreen {};
class MapScreen : public UIScreen {};

class Shop : public GameSystemWithScreen<Shop, ShopScreen> {
public:
    // The three fields go from narrow to wide in what they accept: one concrete class, its base,
    // and any configuration asset. Each passes `this` so that it belongs to the system it is
    // declared in.
    Injected<PriceConfiguration> prices{this};
    Injected<CheapPrices> cheap{this};
    Injected<ConfigurationAsset> anyAsset{this};
    ShopScreen* shopScreen() const { return screen.get(); }
};

// A scene with Bootstrap, the real installers and a UI manager.
struct Wiring : ::testing::Test {
    // Members are destroyed in reverse order, so these assets, declared before the engine, outlive
    // the scene that points to them.
    GameConfig gameConfig;
    CheapPrices cheapAsset;
    DearPrices dearAsset;
    OtherConfiguration otherAsset;
    platform::Engine engine;
    Journal journal;
    Bootstrap* bootstrap = nullptr;
    GameStateInstaller* states = nullptr;
    InjectionsInstaller* injections = nullptr;

    // The load is left open on purpose. Tests add their states, systems and screens first, and
    // Launch then ends the load, so start-up sees the complete scene.
    void SetUp() override {
        engine.AddService<platform::CameraService>();
        engine.scene().BeginLoad();
        auto& root = engine.scene().CreateObject("Bootstrap");
        bootstrap = &root.AddComponent<Bootstrap>();
        bootstrap->config = platform::AssetRef<GameConfig>(&gameConfig);
        states = &root.AddComponent<GameStateInstaller>();
        root.AddComponent<TestPlayerInstaller>();
        injections = &root.AddComponent<InjectionsInstaller>();
        engine.scene().CreateObject("UI").AddComponent<UIManager>();
    }
    // Call this once per test, after the scene is built: it ends the load and runs the single
    // frame in which start-up happens. Whatever start-up reads, such as the screen size, has to be
    // set before.
    void Launch(std::vector<GameStateID> order) {
        states->useArray = true;
        states->gameStatesOrder = std::move(order);
        engine.scene().EndLoad();
        engine.RunFrame(1.f / 60.f);
    }
    // The child panel is there because a screen takes its visible part from a child by default and
    // reports an error without one. Inside this function `states` is the parameter and hides the
    // fixture's installer pointer of the same name.
    template <class S = UIScreen> S& Screen(std::string name, std::vector<GameStateID> states) {
        auto& o = engine.scene().CreateObject(name);
        engine.scene().CreateObject(name + "Panel", &o.transform());
        auto& s = o.AddComponent<S>();
        s.shouldOpenWithState = true;
        s.statesToOpenWith = std::move(states);
        return s;
    }
};

TEST_F(Wiring, EachFieldTakesTheLastInjectionItsTypeFits) {
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto& shop = engine.scene().CreateObject("shop").AddComponent<Shop>();
    auto& shopScreen = Screen<ShopScreen>("ShopScreen", {});
    // The order of this list decides the result. `prices` takes the cheap asset, then the dear
    // one, and does not fit the third; `cheap` fits only the first; `anyAsset` fits all three and
    // ends with the last.
    injections->additionalInjections = {platform::AssetRef<ConfigurationAsset>(&cheapAsset),
                                        platform::AssetRef<ConfigurationAsset>(&dearAsset),
                                        platform::AssetRef<ConfigurationAsset>(&otherAsset)};
    Launch({GameStateID::Game});
    EXPECT_EQ(shop.prices.get(), &dearAsset); // both fit; the later one stays
    EXPECT_EQ(shop.cheap.get(), &cheapAsset); // only one fits
    EXPECT_EQ(shop.anyAsset.get(), &otherAsset);
    EXPECT_EQ(shop.shopScreen(), &shopScreen); // registered by the UI manager
}

// Each call leaves one side empty. The second passes an asset that would fit `prices`, but with no
// system to receive it the value set by hand remains. Inject is static, so no launch is needed.
TEST_F(Wiring, InjectWithNothingToInjectChangesNothing) {
    auto& shop = engine.scene().CreateObject("shop").AddComponent<Shop>();
    shop.prices.Set(&cheapAsset);
    InjectionsInstaller::Inject({&shop}, {});
    InjectionsInstaller::Inject({}, {&dearAsset});
    EXPECT_EQ(shop.prices.get(), &cheapAsset);
}

TEST_F(Wiring, ScreensCloseOnEveryExitAndOpenWithTheirStates) {
    AddStateObject(engine.scene(), GameStateID::Menu, "Menu");
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    AddStateObject(engine.scene(), GameStateID::Pause, "Pause");
    auto& menuOnly = Screen("MenuOnly", {GameStateID::Menu});
    auto& both = Screen<MapScreen>("Both", {GameStateID::Menu, GameStateID::Game});
    auto& manual = Screen<ShopScreen>("Manual", {GameStateID::Menu});
    manual.shouldOpenWithState = false;
    // Opening hides `hud`, closing shows it: it toggles opposite to the screen.
    auto& hud = engine.scene().CreateObject("hud");
    both.elementsToHideOnOpen = {hud.handle()};
    both.elementsToShowOnHide = {hud.handle()};
    // Record the open state of `both` at each state event, after the UI manager's handler.
    std::vector<std::string> seen;
    Launch({GameStateID::Menu});
    EXPECT_TRUE(menuOnly.isOpen());
    EXPECT_TRUE(both.isOpen());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(manual.isOpen());

    // Subscribing after Launch puts this handler behind the UI manager's, so it sees the screens
    // as the manager left them.
    bootstrap->StateExitEvent.Subscribe(
        [&](GameStateID) { seen.push_back(both.isOpen() ? "open at exit" : "closed at exit"); });
    // `both` lists Menu and Game, yet it is closed when Menu is left and opened again for Game. A
    // screen therefore goes through a close and an open even when both states want it.
    ASSERT_TRUE(bootstrap->ChangeGameState(GameStateID::Game));
    EXPECT_THAT(seen, ElementsAre("closed at exit")); // closed first, then reopened
    EXPECT_FALSE(menuOnly.isOpen());
    EXPECT_TRUE(both.isOpen());
    ASSERT_TRUE(bootstrap->ChangeGameState(GameStateID::Pause));
    EXPECT_FALSE(both.isOpen());
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(manual.isOpen());

    UIManager* ui = UIManager::Of(engine);
    ASSERT_NE(ui, nullptr);
    // A screen that does not follow the states can still be opened and closed by class.
    ui->OpenScreen(typeid(ShopScreen));
    EXPECT_TRUE(manual.isOpen());
    ui->CloseScreen(typeid(ShopScreen));
    EXPECT_FALSE(manual.isOpen());
    // The plain class opens with states but cannot be fetched by class.
    EXPECT_EQ(ui->GetUIScreen<UIScreen>(), nullptr);
    EXPECT_EQ(ui->GetUIScreen<MapScreen>(), &both);
    ui->OpenScreen(typeid(UIScreen)); // unregistered: nothing
    EXPECT_FALSE(menuOnly.isOpen());
    // The plain UIScreen counts here although it cannot be fetched, so the list and the lookup by
    // class may differ in size.
    EXPECT_EQ(ui->uiScreens().size(), 3u);
}

TEST_F(Wiring, TwoScreensOfOneSubclassAreASceneError) {
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    Screen<MapScreen>("A", {});
    Screen<MapScreen>("B", {});
    // The duplicate is reported during the launch, so the capture has to be in place before it.
    platform::LogCapture log(engine.log());
    Launch({GameStateID::Game});
    EXPECT_TRUE(log.ContainsError("two screens of class MapScreen"));
}

TEST_F(Wiring, AScreenWithoutTheChildItNeedsSaysSoAtWakeUp) {
    platform::LogCapture log(engine.log());
    // The object is made directly, since the Screen helper would add the child whose absence is
    // tested.
    engine.scene().CreateObject("Lonely").AddComponent<UIScreen>();
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    Launch({GameStateID::Game});
    EXPECT_TRUE(log.ContainsError("getScreenFromChild is set but the object has no child"));
}

TEST_F(Wiring, TheDataInitializerHandsGameDataToItsComponentsAtItsInit) {
    struct Container : platform::Component, IDataInitializer {
        GameData* data = nullptr;
        void Initialize(GameData& d) override { data = &d; }
    };
    // The initializer is placed below the Game state so that it is initialised with that state.
    // The containers are separate root objects, which shows that it looks for them across the
    // scene and not below itself. The inactive one is passed over.
    auto& game = AddStateObject(engine.scene(), GameStateID::Game, "Game");
    engine.scene().CreateObject("init", &game.transform()).AddComponent<DataInitializer>();
    auto& a = engine.scene().CreateObject("a").AddComponent<Container>();
    auto& off = engine.scene().CreateObject("off").AddComponent<Container>();
    off.object().SetActive(false);
    Launch({GameStateID::Game});
    EXPECT_EQ(a.data, bootstrap->GameData());
    EXPECT_EQ(off.data, nullptr);
}

// --- Cameras.

TEST(CameraFit, ATallerScreenGetsATallerViewAndTheDesignAspectKeepsIt) {
    // Aspect is width over height, so a taller screen has the smaller number. Keeping the
    // horizontal view means scaling the tangent of the half angle by design over screen: tan(30°)
    // × 0.5625 / 0.4615 is about 0.704, which turns 60° into about 70.3°.
    const float design = 9.f / 16.f;
    EXPECT_NEAR(CameraInstaller::FitFieldOfView(60.f, design, design), 60.f, 1e-3f);
    const float taller = CameraInstaller::FitFieldOfView(60.f, design, 9.f / 19.5f);
    const float wider = CameraInstaller::FitFieldOfView(60.f, design, 3.f / 4.f);
    EXPECT_GT(taller, 60.f);
    EXPECT_LT(wider, 60.f);
    // The horizontal view stays what the design aspect gives.
    auto horizontal = [](float vfov, float aspect) {
        // Field of view is in degrees and the maths functions take radians, hence the factor on
        // the way in and its inverse on the way out.
        return 2.f * std::atan(aspect * std::tan(vfov * 0.017453292f / 2.f)) * 57.29578f;
    };
    EXPECT_NEAR(horizontal(taller, 9.f / 19.5f), horizontal(60.f, design), 1e-3f);
}

struct Cameras : Wiring {
    platform::Camera* Camera(std::string name, float fov) {
        auto& c = engine.scene().CreateObject(name).AddComponent<platform::Camera>();
        c.fieldOfView = fov;
        return &c;
    }
};

TEST_F(Cameras, TheInstallerFitsTheCamerasToATallerScreen) {
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto* main = Camera("Main", 50.f);
    auto* other = Camera("Other", 40.f);
    auto& installer = engine.scene().CreateObject("Cameras").AddComponent<CameraInstaller>();
    installer.scaleFOV = true;
    // With a list and no `allCameras`, only the listed camera is resized at launch; `other` is
    // there to show that.
    installer.cameras = {platform::MakeHandle(main)};
    installer.targetResolution = {1080.f, 1920.f};
    // Set before Launch, which fits the cameras. The screen is taller than the design by 0.5625 /
    // 0.4615, about 1.22, so 50° becomes roughly 59.2°.
    engine.screen() = {1080, 2340};
    platform::LogCapture log(engine.log());
    Launch({GameStateID::Game});
    const float expected = CameraInstaller::FitFieldOfView(50.f, 1080.f / 1920.f, 1080.f / 2340.f);
    EXPECT_NEAR(main->fieldOfView, expected, 1e-4f);
    EXPECT_GT(main->fieldOfView, 50.f);
    EXPECT_EQ(other->fieldOfView, 40.f); // not listed
    EXPECT_TRUE(log.Contains("Current screen size is 1080x2340. Aspect ratio is 0.4615"));

    // Adding a camera twice must not fit it twice. Starting again from the 59.2° already set would
    // give about 69.4°.
    installer.AddCamera(*main, true);
    EXPECT_TRUE(log.Contains("Camera was already added"));
    EXPECT_NEAR(main->fieldOfView, expected, 1e-4f); // resized from the recorded base, not again
    installer.AddCamera(*other, true);
    EXPECT_NEAR(other->fieldOfView,
                CameraInstaller::FitFieldOfView(40.f, 1080.f / 1920.f, 1080.f / 2340.f), 1e-4f);
}

TEST_F(Cameras, ClampingTreatsAWideDesignAsAspectOneAndOffLeavesEverythingAlone) {
    AddStateObject(engine.scene(), GameStateID::Game, "Game");
    auto* cam = Camera("Main", 60.f);
    auto& installer = engine.scene().CreateObject("Cameras").AddComponent<CameraInstaller>();
    installer.scaleFOV = true;
    // No camera is listed, so this flag is what brings "Main" under the installer.
    installer.allCameras = true;
    installer.clampAspectRatio = true;
    // The design aspect is 1920 / 1080, about 1.78, and is cut to 1. The square screen also has 1,
    // so 60° stays; without the cut it would grow to about 91.5°.
    installer.targetResolution = {1920.f, 1080.f};
    engine.screen() = {1000, 1000};
    Launch({GameStateID::Game});
    EXPECT_NEAR(cam->fieldOfView, 60.f, 1e-3f); // design clamped to 1 = the screen's aspect

    installer.scaleFOV = false;
    platform::LogCapture log(engine.log());
    // With scaling off, a resize only logs that it is disabled, so changing the flag after launch
    // takes effect at the next call.
    installer.Resize();
    EXPECT_TRUE(log.Contains("Resize is disabled in Installer's settings"));
}

} // namespace
