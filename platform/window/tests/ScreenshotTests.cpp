// The window on a real (virtual) display: run under xvfb-run. Draws the demo
// scene, writes screenshots and checks what they show.

#include "DemoScene.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/MainCameraView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/tests/UiFixture.h"
#include "platform/window/Window.h"
#include "platform/window/tests/Picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

using namespace platform;

namespace {

using test::LoadPicture;
using test::Picture;

// Gives each test its own engine and a real window showing the demo scene. A test changes the
// scene or pushes SDL events, runs a frame so that they take effect, and then reads engine state
// or the pixels of a screenshot. Points to sample are found by projecting world positions with the
// view the window draws with, so the checks follow the camera instead of relying on fixed pixels.
class WindowOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so the bodies may use `window` and `view`
        // without checking them for null.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        auto opened = Window::Open(engine, {.title = "window test"});
        ASSERT_TRUE(opened) << opened.error;
        window = opened.window;
        engine.AddService<Input>();
        demo::Build(engine.scene());
        // The window takes ownership of the source, and `view` only refers to it. A test that
        // installs another source must not call CurrentView afterwards.
        view = &window->SetViewSource(std::make_unique<LookAtViewSource>(demo::View()));
        // Let the display's own events (the window appearing under the pointer)
        // pass before a test pushes its own.
        for (int i = 0; i < 3; ++i) {
            engine.RunFrame(1.f / 60.f);
            SDL_Delay(5);
        }
    }

    // Runs a frame that writes a screenshot and loads it back.
    Picture Shoot(const char* name) {
        const std::string path = testing::TempDir() + name;
        // The request comes before the frame because that frame writes the file. Shoot therefore
        // also advances the engine by one frame and handles the events pushed before it, which
        // several tests rely on instead of calling RunFrame themselves.
        window->RequestScreenshot(path);
        engine.RunFrame(1.f / 60.f);
        EXPECT_TRUE(window->lastScreenshot().has_value());
        EXPECT_TRUE(window->lastScreenshot()->ok) << window->lastScreenshot()->error;
        Picture p = LoadPicture(path);
        // The pixels are already copied into the picture, so the file can go at once and leaves
        // nothing behind for later runs.
        std::remove(path.c_str());
        return p;
    }

    // Asks the source for its matrices at the window's present size. While the source and the size
    // stay the same, the result fits pictures taken before or after the call.
    RenderView CurrentView() {
        RenderView v;
        EXPECT_TRUE(view->CurrentView(engine, window->width(), window->height(), v));
        return v;
    }

    Engine engine;
    // Not owned here: it is the same object that the engine returns as its Window service.
    Window* window = nullptr;
    LookAtViewSource* view = nullptr;
};

// Queues a left button or motion event; nothing happens until the next frame pumps it. Coordinates
// are SDL's, with y counted down from the top, so a caller holding an engine point passes the
// height minus y. SDL_Event is a union, so only the member that belongs to `type` is filled.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Sets both the physical key and the symbol the current layout gives it, so the event is complete
// for a reader of either one.
void PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&e);
}

// Writes down what the Input service said in its frame callback.
class InputReader : public Component {
public:
    // Needs the Input service to be registered, which the fixture does. The fields are overwritten
    // each frame, so a test must look at `down` and `up` right after the frame it cares about.
    void Update() override {
        const Input& in = *engine().GetService<Input>();
        joystick = in.joystick();
        horizontal = in.GetAxis(Input::kHorizontal);
        position = in.pointerPosition();
        down = in.GetPointerButtonDown(PointerButton::Primary);
        up = in.GetPointerButtonUp(PointerButton::Primary);
        held = in.GetPointerButton(PointerButton::Primary);
        wHeld = in.GetKey(KeyCode::W);
    }
    Vec2 joystick{0.f}, position{0.f};
    float horizontal = 0.f;
    bool down = false, up = false, held = false, wHeld = false;
};

// True when `channel` is at least `margin` above both others. With channel 0 and margin 60, (200,
// 120, 130) passes because 200 reaches 180 and 190, while (200, 145, 130) fails against 205.
// Comparing channels instead of exact values leaves room for lighting.
bool Dominant(glm::ivec3 c, int channel, int margin) {
    for (int k = 0; k < 3; ++k)
        if (k != channel && c[channel] < c[k] + margin) return false;
    return true;
}

} // namespace

TEST_F(WindowOnDisplay, OpensPortraitAndSetsTheEngineScreen) {
    // The fixture passes just a title to Open, so this size is the default one.
    EXPECT_EQ(window->width(), 720);
    EXPECT_EQ(window->height(), 1280);
    EXPECT_EQ(engine.screen().width, 720);
    EXPECT_EQ(engine.screen().height, 1280);
    EXPECT_EQ(engine.GetService<Window>(), window);
}

TEST_F(WindowOnDisplay, TheScreenshotShowsTheSceneWithKnownObjectsWhereTheyProject) {
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.f / 60.f);
    const Picture p = Shoot("scene.png");
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);

    // Many colors, not a blank picture: count coarse color cells.
    std::set<int> cells;
    // The top three bits of each channel form one of 512 cells; (255, 208, 0) becomes 7, 6, 0 and
    // so cell 496. Slight shading differences mostly fall into the same cell, so the count
    // reflects clearly different colors.
    for (std::size_t i = 0; i < p.rgb.size(); i += 3)
        cells.insert((p.rgb[i] >> 5) << 6 | (p.rgb[i + 1] >> 5) << 3 | (p.rgb[i + 2] >> 5));
    EXPECT_GE(cells.size(), 8u);

    const RenderView v = CurrentView();
    const glm::ivec3 red = p.At(render::WorldToScreen(v, demo::kRedBoxPosition, 720, 1280));
    EXPECT_TRUE(Dominant(red, 0, 60)) << "red box: " << red.r << " " << red.g << " " << red.b;
    // The offset of 0.6 in z moves the sample from the box's front face to its top: the line from
    // the eye meets the height 1.5 at about z = 1.49, inside the box's 1.25 to 2.75. Through the
    // centre it would reach that height at z = 0.93, still in front of the box.
    const glm::ivec3 blue =
        p.At(render::WorldToScreen(v, demo::kBlueBoxPosition + Vec3(0.f, 0.f, 0.6f), 720, 1280));
    EXPECT_TRUE(Dominant(blue, 2, 60)) << "blue box: " << blue.r << " " << blue.g << " " << blue.b;
    const glm::ivec3 ground = p.At(render::WorldToScreen(v, {-6.f, 0.f, -4.f}, 720, 1280));
    EXPECT_TRUE(Dominant(ground, 1, 30))
        << "ground: " << ground.r << " " << ground.g << " " << ground.b;
    // The ghost lets the blue box show through, lightened.
    const glm::ivec3 ghost = p.At(render::WorldToScreen(v, demo::kGhostPosition, 720, 1280));
    EXPECT_GT(ghost.b, ghost.r + 20) << "ghost: " << ghost.r << " " << ghost.g << " " << ghost.b;
    // The red box's green and the blue box's red are both 0.1, so red.g stands for that channel
    // without any white over it. Half-opaque white has to lift it clearly.
    EXPECT_GT(ghost.r, red.g + 40) << "white is mixed in";
    // Above the horizon: the clear color.
    const glm::ivec3 sky = p.At(360, 1275);
    EXPECT_NEAR(sky.r, 140, 3);
    EXPECT_NEAR(sky.b, 230, 3);
}

TEST_F(WindowOnDisplay, AFadedOutObjectIsNotDrawnAndAMovedOneIsDrawnWhereItWent) {
    auto* box = engine.scene().Find("RedBox")->GetComponent<MeshRenderer>();
    box->SetAlpha(0.f);
    const RenderView v = CurrentView();
    // Kept for the whole test: the same pixel must lose the red when the box fades and stay
    // without it once the box has moved.
    const Vec3 at = render::WorldToScreen(v, demo::kRedBoxPosition, 720, 1280);
    Picture p = Shoot("faded.png");
    EXPECT_FALSE(Dominant(p.At(at), 0, 60)) << "the faded box is gone";

    box->SetAlpha(1.f);
    // Three units towards the viewer is twice the box's depth. The line from the eye to the old
    // centre passes above the box in its new place, so the old pixel can be checked for emptiness.
    const Vec3 moved = demo::kRedBoxPosition + Vec3(0.f, 0.f, -3.f);
    box->transform().SetPosition(moved);
    p = Shoot("moved.png");
    EXPECT_TRUE(Dominant(p.At(render::WorldToScreen(v, moved, 720, 1280)), 0, 60));
    EXPECT_FALSE(Dominant(p.At(at), 0, 60));
}

TEST_F(WindowOnDisplay, InterfaceShapesAndTextAreDrawnOverTheScene) {
    ASSERT_TRUE(window->font().loaded());
    // The list lasts for one drawn frame, as the last check shows, so everything is added just
    // before Shoot. Another picture would need the calls again.
    window->ui().AddRect({20.f, 20.f}, {220.f, 60.f}, {0.1f, 0.1f, 0.1f, 1.f});
    window->ui().AddHorizontalBar({20.f, 20.f}, {220.f, 60.f}, 0.5f, {1.f, 1.f, 0.f, 1.f});
    window->ui().AddText(window->font(), "Wood 12", {30.f, 100.f}, 40.f, {1.f, 0.f, 1.f, 1.f});
    const Picture p = Shoot("ui.png");
    // The bar runs from x = 20 to 220 and is half full, so it changes at 120, between the samples
    // at 60 and 200. The background's 0.1 * 255 = 25.5 is stored as 26.
    EXPECT_EQ(p.At(60, 40), glm::ivec3(255, 255, 0)) << "the filled half of the bar";
    EXPECT_EQ(p.At(200, 40), glm::ivec3(26, 26, 26)) << "the empty half";
    // Counts pixels near magenta instead of testing one point, since the exact shape of the glyphs
    // depends on the font. The loose limits also let in slightly blended edges.
    int magenta = 0;
    for (int y = 95; y < 140; ++y)
        for (int x = 30; x < 200; ++x) {
            const auto c = p.At(x, y);
            magenta += c.r > 200 && c.b > 200 && c.g < 60;
        }
    EXPECT_GT(magenta, 200) << "the label's glyphs";
    EXPECT_TRUE(window->ui().vertices().empty()) << "the interface list is cleared after drawing";
}

TEST_F(WindowOnDisplay, PointerDragsBecomeTheOnScreenJoystickThatComponentsRead) {
    auto& reader = engine.scene().CreateObject("Reader").AddComponent<InputReader>();
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 900); // window rows count from the top
    engine.RunFrame(1.f / 60.f);
    // A reference to the window's live state, not a copy, so the check after the release reads the
    // new values through it.
    const DeviceState& d = window->devices();
    ASSERT_TRUE(d.joystick.active());
    EXPECT_EQ(d.joystick.centre(), Vec2(300.f, 1280.f - 900.f));
    EXPECT_TRUE(reader.down) << "the press reaches components in the frame it was pumped";
    EXPECT_EQ(reader.position, Vec2(300.f, 380.f));
    EXPECT_EQ(reader.joystick, Vec2(0.f));

    // A drag of 55 pixels that reads as 0.5 means a radius of 110 here. The frame inside Shoot
    // handles the motion, so the picture and the reader's values belong to the same frame.
    PushMouse(SDL_MOUSEMOTION, 300 + 55, 900);
    const Picture p = Shoot("joystick.png");
    EXPECT_FALSE(reader.down) << "down is true for one frame only";
    EXPECT_TRUE(reader.held);
    EXPECT_NEAR(reader.joystick.x, 0.5f, 1e-4f);
    EXPECT_NEAR(reader.joystick.y, 0.f, 1e-4f);
    const glm::ivec3 knob = p.At(355, 380);
    EXPECT_GT(knob.r + knob.g + knob.b, 600) << "the knob is drawn where it was dragged";

    PushMouse(SDL_MOUSEBUTTONUP, 355, 900);
    engine.RunFrame(1.f / 60.f);
    EXPECT_FALSE(d.joystick.active());
    EXPECT_TRUE(reader.up);
    EXPECT_EQ(reader.joystick, Vec2(0.f));
}

TEST_F(WindowOnDisplay, KeysGiveTheSameDirectionAndReachTheInputService) {
    auto& reader = engine.scene().CreateObject("Reader").AddComponent<InputReader>();
    // Up and right together give (1, 1), which is shortened to length 1: 0.7071 on each axis. The
    // horizontal axis reports the same shortened value, not 1.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    engine.RunFrame(1.f / 60.f);
    const float diag = 1.f / std::sqrt(2.f);
    EXPECT_NEAR(reader.joystick.x, diag, 1e-4f);
    EXPECT_NEAR(reader.joystick.y, diag, 1e-4f);
    EXPECT_NEAR(reader.horizontal, diag, 1e-4f);
    EXPECT_TRUE(reader.wHeld);

    // Up goes down before W is released, all within one frame. Both keys mean the same direction,
    // so releasing one must not cancel it while the other is held, and holding both must not count
    // double. With Right gone the length is back to a full 1.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_UP);
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(reader.joystick, Vec2(0.f, 1.f)) << "Up still holds the direction W gave";
    EXPECT_FALSE(reader.wHeld);
    PushKey(SDL_KEYUP, SDL_SCANCODE_UP);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(reader.joystick, Vec2(0.f));
}

TEST_F(WindowOnDisplay, AResizeChangesTheScreenAndTellsTheListener) {
    int heard = 0;
    // Packs both sizes into one number, so a single comparison covers them: 600 by 800 gives
    // 6000800, while swapped arguments would give 8000600. Zero means the listener was not called.
    window->SetResizeListener([&](int w, int h) { heard = w * 10000 + h; });
    window->Resize(600, 800);
    // The new size need not be in effect when Resize returns, so frames are run until the engine
    // reports it. The wait ends after 50 rounds of at least 10 ms each; if the size has still not
    // changed, the checks below fail instead of the test hanging.
    for (int i = 0; i < 50 && engine.screen().width != 600; ++i) {
        engine.RunFrame(1.f / 60.f);
        SDL_Delay(10);
    }
    EXPECT_EQ(engine.screen().width, 600);
    EXPECT_EQ(engine.screen().height, 800);
    EXPECT_EQ(heard, 600 * 10000 + 800);
    const Picture p = Shoot("resized.png");
    EXPECT_EQ(p.width, 600);
    EXPECT_EQ(p.height, 800);
}

TEST_F(WindowOnDisplay, LeavingTheForegroundPausesTheProgramAndComingBackResumesIt) {
    // Keeps the notices in order, so the test can tell a repeated notice from a real change of
    // state.
    struct PauseRecorder : EngineService {
        std::vector<bool> heard;
        void ApplicationPaused(Engine&, bool paused) override { heard.push_back(paused); }
    };
    auto& recorder = engine.AddService<PauseRecorder>();
    // Runs a frame for each event, so the events are handled one at a time and a pause followed by
    // a resume cannot merge into no change.
    const auto push = [&](Uint32 type, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
        engine.RunFrame(1.f / 60.f);
    };
    const auto windowEvent = [&](Uint8 event) { push(SDL_WINDOWEVENT, event); };
    // Whatever the display said so far, start from a focused, shown window.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_FALSE(engine.applicationPaused());
    // Drops whatever the two setup events caused, so the list compared below begins with the loss
    // of focus.
    recorder.heard.clear();

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);   // paused
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);    // still paused: not told again
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); // minimised: still paused
    windowEvent(SDL_WINDOWEVENT_RESTORED);     // back
    push(SDL_APP_WILLENTERBACKGROUND, 0);
    push(SDL_APP_DIDENTERFOREGROUND, 0);
    // Six events give four notices. Losing focus pauses; minimising adds a second reason but no
    // notice; regaining focus removes one reason while the other remains; restoring removes the
    // last and resumes. The background and foreground pair then gives one more pause and resume.
    EXPECT_EQ(recorder.heard, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(WindowOnDisplay, TheOverlayDrawsWhenToggledWithF1) {
    const Picture before = Shoot("no-overlay.png");
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_F1;
    k.key.keysym.scancode = SDL_SCANCODE_F1;
    SDL_PushEvent(&k);
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(window->overlay().visible());
    const Picture after = Shoot("overlay.png");
    // Nothing in the scene moves between the two pictures, so differences in this corner come from
    // the overlay. Rows count from the bottom, which puts 1100 to 1270 near the top of the 1280.
    // More than 1000 of the 49300 pixels compared must differ.
    int changed = 0;
    for (int y = 1100; y < 1270; ++y)
        for (int x = 10; x < 300; ++x)
            changed += before.At(x, y) != after.At(x, y);
    EXPECT_GT(changed, 1000) << "the overlay window covers the top left";
    EXPECT_GT(window->stats().meanFrameMs(), 0.0);
}

TEST_F(WindowOnDisplay, CanvasButtonsArePressedWithThePointerAndDrawnWithTheirLabels) {
    auto& canvas = engine.scene().CreateObject("Canvas").AddComponent<Canvas>();
    SceneObject& o = engine.scene().CreateObject("Buy", &canvas.object().transform());
    // The button covers x from 100 to 300 and y from 100 to 180, the same area the loops below
    // search for the label.
    test::AddRect(o, Vec2(0.f), Vec2(0.f), Vec2(0.f), {200.f, 80.f}, {100.f, 100.f});
    o.AddComponent<Image>().color = {0.2f, 0.4f, 1.f, 1.f};
    int clicks = 0;
    o.AddComponent<Button>().AddListener([&] { ++clicks; });
    SceneObject& l = engine.scene().CreateObject("Label", &o.transform());
    auto& lrt = l.AddComponent<RectTransform>();
    // Anchors at the parent's opposite corners with no size of its own make the label exactly as
    // large as the button.
    lrt.anchorMin = Vec2(0.f);
    lrt.anchorMax = Vec2(1.f);
    lrt.sizeDelta = Vec2(0.f);
    lrt.SetAnchoredPosition(Vec2(0.f)); // centred on the button
    auto& label = l.AddComponent<Text>();
    label.text = "BUY";
    label.fontSize = 50.f;
    label.color = {1.f, 1.f, 1.f, 1.f};

    Picture p = Shoot("button.png");
    // Close to the button's lower-left corner, clear of the centred label, so the plain image
    // color shows: 0.2, 0.4 and 1 times 255 are 51, 102 and 255.
    EXPECT_EQ(p.At(110, 110), glm::ivec3(51, 102, 255));
    int white = 0;
    for (int y = 100; y < 180; ++y)
        for (int x = 100; x < 300; ++x)
            white += p.At(x, y) == glm::ivec3(255, 255, 255);
    EXPECT_GT(white, 200) << "the label is drawn on the button";

    // The press is handled by the frame inside the next Shoot. No click may be counted yet,
    // because a click needs the release as well.
    PushMouse(SDL_MOUSEBUTTONDOWN, 110, 1280 - 110);
    p = Shoot("pressed.png");
    EXPECT_FALSE(window->devices().joystick.active()) << "the press belongs to the button";
    const glm::ivec3 pressed = p.At(110, 110);
    EXPECT_LT(pressed.b, 240) << "a held button looks pressed";
    EXPECT_EQ(clicks, 0);
    // x = 500 is well past the button's right edge at 300. The button is still down, so this
    // changes the look without ending the press.
    PushMouse(SDL_MOUSEMOTION, 500, 1280 - 110);
    p = Shoot("dragged-off.png");
    EXPECT_EQ(p.At(110, 110), glm::ivec3(51, 102, 255)) << "dragged off, it looks released";
    // Coming back and releasing over the button still clicks: leaving it for a while does not
    // cancel the press.
    PushMouse(SDL_MOUSEMOTION, 120, 1280 - 110);
    engine.RunFrame(1.f / 60.f);
    PushMouse(SDL_MOUSEBUTTONUP, 120, 1280 - 110);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowOnDisplay, ButtonsOnWorldCanvasesArePressedWhereTheyAreDrawn) {
    // A 1 m sign 5 m ahead of the view, turned a little so its plane is not the
    // screen's.
    const LookAtViewSource v = demo::View();
    // The direction is (0, -0.6, 0.8), so the sign's centre is at (0, 9, -10). It lies on the
    // view's axis and so projects to the middle of the window.
    const Vec3 forward = math::Normalized(v.target - v.eye);
    const Vec3 centre = v.eye + forward * 5.f;
    SceneObject& sign = engine.scene().CreateObject("Sign");
    auto& canvas = sign.AddComponent<Canvas>();
    canvas.space = CanvasSpace::World; // made in code, it woke as a screen canvas
    sign.transform().SetPosition(centre);
    sign.transform().SetRotation(math::LookRotation(forward, math::Up()) *
                                 math::FromEuler({0.f, 25.f, 0.f}));
    // One canvas unit becomes a centimetre, so the 100 units set below make a sign 1 m wide and
    // high.
    sign.transform().SetLocalScale(Vec3(0.01f));
    sign.GetComponent<RectTransform>()->sizeDelta = Vec2(100.f);
    SceneObject& o = engine.scene().CreateObject("Buy", &sign.transform());
    // Stretched over the whole sign, so a press anywhere on the sign is a press on the button.
    test::AddRect(o, Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f));
    o.AddComponent<Image>().color = {1.f, 0.f, 1.f, 1.f};
    int clicks = 0;
    o.AddComponent<Button>().AddListener([&] { ++clicks; });

    const Vec3 at = render::WorldToScreen(CurrentView(), centre, window->width(), window->height());
    // Draws the sign before any press, because rectangles in the world are hit-tested against the
    // view they were drawn with.
    Picture p = Shoot("world-button.png");
    EXPECT_EQ(p.At(at), glm::ivec3(255, 0, 255)) << "drawn where the press will land";

    // The projected point counts y from the bottom and SDL counts rows from the top, hence the
    // flip. The picture is sampled with `at` itself and the events use x and row.
    const int x = int(at.x), row = window->height() - int(at.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, row);
    p = Shoot("world-pressed.png");
    EXPECT_FALSE(window->devices().joystick.active()) << "the press belongs to the button";
    EXPECT_LT(p.At(at).r, 240) << "a held button looks pressed";
    // Released 3 pixels to the right and 3 up, still on the sign: a click does not need the
    // pointer to stay on one pixel.
    PushMouse(SDL_MOUSEBUTTONUP, x + 3, row - 3);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(clicks, 1);

    // Beside the sign the press is the joystick's.
    PushMouse(SDL_MOUSEBUTTONDOWN, x + 150, row);
    engine.RunFrame(1.f / 60.f);
    EXPECT_TRUE(window->devices().joystick.active());
    PushMouse(SDL_MOUSEBUTTONUP, x + 150, row);
    engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowOnDisplay, TheMainCameraIsTheDefaultViewAndWithoutOneOnlyTheSkyShows) {
    engine.AddService<CameraService>();
    // Replaces the fixture's source, so this test projects its points through the camera instead
    // of CurrentView.
    window->SetViewSource(std::make_unique<MainCameraView>());
    Picture p = Shoot("no-camera.png");
    EXPECT_EQ(p.At(360, 640), p.At(360, 1275)) << "no camera: the clear color everywhere";

    // The camera takes the eye, target and field of view of the demo view, so the boxes appear
    // where the other tests see them and the same world points can be sampled.
    SceneObject& o = engine.scene().CreateObject("Main Camera");
    const LookAtViewSource v = demo::View();
    o.transform().SetPosition(v.eye);
    o.transform().LookAt(v.target);
    auto& camera = o.AddComponent<Camera>();
    camera.fieldOfView = v.fieldOfView;
    camera.isMain = true;
    p = Shoot("camera.png");
    const Vec3 red = camera.WorldToScreenPoint(demo::kRedBoxPosition);
    EXPECT_TRUE(Dominant(p.At(red), 0, 60));
    const Vec3 blue = camera.WorldToScreenPoint(demo::kBlueBoxPosition + Vec3(0.f, 0.f, 0.6f));
    EXPECT_TRUE(Dominant(p.At(blue), 2, 60));
}

TEST_F(WindowOnDisplay, StaticSceneryIsDrawnBatchedAndShowsAndHidesWithItsObject) {
    std::vector<RenderComponent*> all;
    engine.scene().FindComponents(all);
    // Marks everything but the ghost as static. The ghost is half transparent and stays out of the
    // static scenery, which accounts for the one extra batch allowed below.
    for (RenderComponent* c : all)
        c->isStatic = c->object().name() != "Ghost";
    const RenderView v = CurrentView();
    const Vec3 red = render::WorldToScreen(v, demo::kRedBoxPosition, 720, 1280);
    Picture p = Shoot("static.png");
    EXPECT_TRUE(Dominant(p.At(red), 0, 60)) << "the static red box is drawn";
    const DrawList& list = window->drawList();
    EXPECT_EQ(window->stats().lastDrawCalls(), static_cast<int>(list.batchCount()))
        << "one call per batch";
    // The limit depends on the number of shapes and not of objects, so drawing an object at a time
    // would break it once the scene holds more objects than that.
    EXPECT_LE(list.batchCount(), static_cast<std::size_t>(kPrimitiveShapeCount) + 1)
        << "one per shape for the scenery, one for the ghost";

    SceneObject& box = *engine.scene().Find("RedBox");
    // Static scenery must still follow its object's active state by the next drawn frame, in both
    // directions. Reusing a batch without noticing the change would leave the red box in the
    // picture.
    box.SetActive(false);
    p = Shoot("static-off.png");
    EXPECT_FALSE(Dominant(p.At(red), 0, 60)) << "switched off, it is gone";
    box.SetActive(true);
    p = Shoot("static-on.png");
    EXPECT_TRUE(Dominant(p.At(red), 0, 60)) << "switched on again, it is back";
}

TEST_F(WindowOnDisplay, AFigureStandsInASoftShadowThatFadesToItsRim) {
    const Vec3 at{-2.2f, 0.f, -4.5f}; // open ground in the view's near left
    SceneObject& person = engine.scene().CreateObject("Person");
    person.transform().SetPosition(at);
    auto& shadow = person.AddComponent<BlobShadow>();
    shadow.radius = 1.2f;
    shadow.strength = 0.6f;
    // The figure hangs below the object that carries the shadow, so placing the person once puts
    // both at the same spot.
    SceneObject& model = engine.scene().CreateObject("Model", &person.transform());
    auto& figure = model.AddComponent<FigureRenderer>();
    figure.shirt = Color::FromVec4(demo::kRed);
    const Picture p = Shoot("figure.png");
    const RenderView v = CurrentView();
    // Projects a world point and reads the picture there. The view has not changed since the shot,
    // so matrices taken after it still fit.
    const auto pixel = [&](Vec3 world) { return p.At(render::WorldToScreen(v, world, 720, 1280)); };

    const glm::ivec3 body = pixel(at + Vec3(0.f, 1.05f, 0.f));
    EXPECT_TRUE(Dominant(body, 0, 60)) << "the shirt: " << body.r << " " << body.g << " " << body.b;
    // The ground in front of the feet (towards the viewer), going out from the
    // middle: darker inside, untouched past the rim.
    const glm::ivec3 open = pixel(at + Vec3(0.f, 0.f, -2.f));
    // Against the radius of 1.2, this sample is 0.54 from the middle, `outer` is 1.0 and `open` is
    // 2.0, beyond the rim. The patch checked last runs from 0.51 to 0.57, a narrow enough ring for
    // its shade to stay within 6 of this one.
    const glm::ivec3 inner = pixel(at + Vec3(-0.3f, 0.f, -0.45f));
    const glm::ivec3 outer = pixel(at + Vec3(0.f, 0.f, -1.f));
    EXPECT_LT(inner.g, open.g * 0.75f) << "dark near the middle: " << inner.g << " vs " << open.g;
    EXPECT_GT(outer.g, inner.g) << "lighter towards the rim";
    EXPECT_LT(outer.g, open.g);
    // Darkening scales the channels down together and so narrows the gaps between them, which is
    // why the margin is 10 here and not the 30 asked of open ground.
    EXPECT_TRUE(Dominant(inner, 1, 10)) << "darkened ground, still green";
    // Evenly dark across a patch: no depth fighting with the ground under it.
    for (float dx : {-0.35f, -0.3f, -0.25f})
        EXPECT_NEAR(pixel(at + Vec3(dx, 0.f, -0.45f)).g, inner.g, 6) << dx;
}
