/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns device events into engine input and
 * puts each frame on the screen. Open builds the parts in order and hands them to a Window held by
 * the engine as a service. SampleInput pumps events into devices_, reads the gamepad and passes on
 * what changed; EndFrame draws the scene and interface, saves a requested screenshot, presents,
 * paces and pumps events again. SDL reports pointer positions in window units from the top left,
 * while drawing and hit tests use drawable pixels from the bottom left, so positions are converted
 * on the way in.
 */
#include "platform/window/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MainCameraView.h"
#include "platform/window/Gl.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/SdlKeys.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

// Everything Open creates, released in reverse order.
struct Window::Parts {
    WindowSettings settings;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set once the subsystem has really started, so the destructor stops just what a partly failed
    // Open got to.
    bool videoStarted = false;
    bool controllersStarted = false;
    FontAtlas font;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    // In the order they were plugged in. SampleInput reads the front one, so when that is removed
    // the next takes over.
    std::vector<SDL_GameController*> controllers;

    // Also runs when Open gives up halfway, hence the checks. The renderers are reset by hand
    // because members are destroyed after this body, when the context would already be gone.
    ~Parts() {
        // GL objects go while their context is still current.
        scene.reset();
        ui.reset();
        for (SDL_GameController* c : controllers)
            SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem gone: let SDL release what it keeps for the process
        // (its D-Bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

namespace {

// Tests whether a variable is set, not what it holds, so an empty value counts too.
bool HasDisplay() {
    // Without any of these SDL would only try console back ends, which either
    // fail slowly or take over the screen of a machine meant to run headless.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("SDL_VIDEODRIVER");
}

// SDL keeps just the latest error, so call this right after the failing call. In Open the returned
// message is built before `parts` is destroyed, so the clean-up cannot overwrite it.
std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

} // namespace

// Broken preconditions assert; failures of the machine come back as a null window with a message.
// Once `parts` exists, an early return destroys it and so releases whatever was started.
WindowOpenResult Window::Open(Engine& engine, const WindowSettings& settings) {
    PLATFORM_ASSERT(settings.width > 0 && settings.height > 0,
                    "Window::Open: width and height must be positive");
    PLATFORM_ASSERT(engine.GetService<Window>() == nullptr,
                    "Window::Open: this engine already has a window");
    if (!HasDisplay()) return {nullptr, "no display to open a window on (DISPLAY is not set)"};

    auto parts = std::make_unique<Parts>();
    parts->settings = settings;
    // Touches are handled as touches; SDL must not also turn them into mouse
    // events (or mouse events into touches), or one finger would act twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {nullptr, SdlError("cannot open a display")};
    parts->videoStarted = true;
    // Gamepads are optional: a machine without them still gets its window.
    parts->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    // These must be set before the window is created, because SDL picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window has units, so
    // UpdateSize asks for both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    WindowSize size{settings.width, settings.height};
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    // If the bounds cannot be read, the requested size is used as it is and SDL centres the
    // window.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        if (settings.fitToDisplay)
            size = FitToDisplay(size, {usable.x, usable.y, usable.w, usable.h},
                                settings.displayHeightShare);
        // Centred in the usable part, never above its top (a title bar out of reach).
        if (size.width <= usable.w) x = usable.x + (usable.w - size.width) / 2;
        // With a usable area 1040 high that starts at y 40, a window 800 high goes to 40 + (1040 -
        // 800) / 2 = 160, and one 1200 high goes to 40. A window that is too wide keeps SDL's own
        // centring in x.
        if (size.height <= usable.h)
            y = usable.y + (usable.h - size.height) / 2;
        else
            y = usable.y;
    }
    parts->window = SDL_CreateWindow(settings.title.c_str(), x, y, size.width, size.height, flags);
    if (!parts->window) return {nullptr, SdlError("cannot create a window")};
    parts->context = SDL_GL_CreateContext(parts->window);
    if (!parts->context) return {nullptr, SdlError("cannot create an OpenGL 3.3 core context")};
    SDL_GL_MakeCurrent(parts->window, parts->context);

    std::string error;
    parts->scene = std::make_unique<SceneRenderer>();
    if (!parts->scene->Init(error)) return {nullptr, "cannot set up scene drawing: " + error};
    // A missing font is not fatal: the error is logged and the UI renderer still draws shapes,
    // with a blank texture.
    if (!settings.fontPath.empty()) {
        const auto loaded = parts->font.LoadFile(settings.fontPath,
                                                 {.bakePixelHeight = settings.fontBakePixelHeight});
        if (!loaded.ok) engine.log().Error("window: {}; labels will not be drawn", loaded.error);
    }
    parts->ui = std::make_unique<UiRenderer>();
    if (!parts->ui->Init(parts->font, error))
        return {nullptr, "cannot set up UI drawing: " + error};

    // Ownership of the parts moves to the Window here. This comes after the last step that can
    // return a failure, so the engine is not left with a half-made window.
    Window& window = engine.AddService<Window>(engine, std::move(parts));
    engine.log().Info("window: {} x {} pixels, OpenGL {}", window.width_, window.height_,
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return {&window, {}};
}

// settings_ is read through parts_, so parts_ must be declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
Window::Window(Engine& engine, std::unique_ptr<Parts> parts)
    : parts_(std::move(parts)), settings_(parts_->settings) {
    PLATFORM_ASSERT(parts_ && parts_->context, "Window: made outside Window::Open");
    overlay_ =
        std::make_unique<DebugOverlay>(parts_->window, parts_->context, settings_.overlayVisible);
    viewSource_ = std::make_unique<MainCameraView>();
    // A scene is usually far larger than the view: what lies outside costs nothing.
    drawList_.cullToView = true;
    UpdateSize(engine);
    // The first frame interval is measured from here.
    lastFrameEnd_ = SDL_GetPerformanceCounter();
}

// Deleting GL objects needs the right context current. The overlay was made with the window and
// context that parts_ owns, so it has to go first.
Window::~Window() {
    SDL_GL_MakeCurrent(parts_->window, parts_->context);
    overlay_.reset();
    parts_.reset();
}

const FontAtlas& Window::font() const {
    return parts_->font;
}

// The size is in window units, not pixels. width_ and height_ change later, when SDL's size event
// reaches UpdateSize.
void Window::Resize(int width, int height) {
    PLATFORM_ASSERT(width > 0 && height > 0, "Window::Resize: width and height must be positive");
    SDL_SetWindowSize(parts_->window, width, height);
}

// ---------------------------------------------------------------------------
// Input

void Window::PumpEvents(Engine& engine) {
    // Looked up until found, so Input may be added to the engine after the window.
    if (!input_) input_ = engine.GetService<Input>();
    // Cleared at the first pump after a sample, not at every pump. EndFrame pumps between two
    // samples, and a press taken there must still be set when the next SampleInput reads it.
    if (clearFrameFlags_) {
        devices_.BeginFrame();
        clearFrameFlags_ = false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(engine, event);
}

void Window::SampleInput(Engine& engine) {
    PumpEvents(engine);
    clearFrameFlags_ = true;

    // Zeroed first, so unplugging the last gamepad recentres the stick.
    devices_.gamepadStick = Vec2(0.f);
    if (!parts_->controllers.empty()) {
        SDL_GameController* pad = parts_->controllers.front();
        const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
        const float y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f;
        // SDL's axes run from -32768 to 32767, so a full push can give -1.00003 and needs the
        // clamp. SDL's y points down: a raw y of -32768 becomes -1 and then +1, away from the
        // player.
        devices_.gamepadStick = {std::clamp(x, -1.f, 1.f), -std::clamp(y, -1.f, 1.f)};
    }
    FeedInput(engine);
}

void Window::FeedInput(Engine&) {
    if (!input_) return;
    // Fed only when the devices changed, so another feeder (the driver of a
    // scripted run) keeps what it set while nobody touches the devices.
    const Vec2 direction = devices_.Direction();
    // Letting go is a change too: the return to zero is fed once, and after that another feeder's
    // value stands.
    if (direction != fedDirection_) input_->SetJoystick(direction);
    fedDirection_ = direction;
    // The named axes follow the keys and the gamepad, not the on-screen joystick.
    DeviceState withoutPointer = devices_;
    // This is a copy, so the real on-screen joystick stays held.
    withoutPointer.joystick.PointerUp();
    const Vec2 axes = withoutPointer.Direction();
    if (axes != fedAxes_) {
        input_->SetAxis(Input::kHorizontal, axes.x);
        input_->SetAxis(Input::kVertical, axes.y);
    }
    fedAxes_ = axes;
    if (devices_.pointerPosition != fedPointer_)
        input_->SetPointerPosition(devices_.pointerPosition);
    fedPointer_ = devices_.pointerPosition;
    // SDL is told only when the lock changes, not at every sample.
    if (input_->cursorLocked() != cursorLocked_) {
        cursorLocked_ = input_->cursorLocked();
        SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
    }
}

// Scales window units to drawable pixels and flips y. In an 800 x 600 window with a 1600 x 1200
// drawable, (100, 150) becomes (200, (600 - 150) * 2) = (200, 900). A window size of zero falls
// back to a scale of 1 instead of dividing by zero.
Vec2 Window::ToPixels(float windowX, float windowY) const {
    const float sx = windowWidth_ > 0 ? float(width_) / windowWidth_ : 1.f;
    const float sy = windowHeight_ > 0 ? float(height_) / windowHeight_ : 1.f;
    return {windowX * sx, (windowHeight_ - windowY) * sy};
}

// Returns a pointer to a member that the next call or EndFrame overwrites, so use it at once. Null
// means there is no view, and then world canvases cannot be hit.
const DrawnView* Window::PointerView(Engine& engine) {
    // Events are read between a drawn frame and the next frame's updates, so
    // the view now is the one the player sees.
    if (!viewSource_ || !viewSource_->CurrentView(engine, width_, height_, pointerView_.view))
        return nullptr;
    pointerView_.width = width_;
    pointerView_.height = height_;
    return &pointerView_;
}

void Window::HandleEvent(Engine& engine, const SDL_Event& event) {
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat && input_)
        if (const auto key = KeyFromScancode(event.key.keysym.scancode))
            input_->SetKey(*key, event.type == SDL_KEYDOWN);
    // Kept apart from the block above so the direction keys work without an Input service and
    // without a KeyCode for the key. Repeats are skipped because the key is already down.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat)
        TrackDirectionKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        overlay_->Toggle();
        return;
    }
    // An event the overlay claims stops here, so a click on it does not press a button behind it.
    // Keys were handled above, so a claimed key release still lets the key go.
    if (overlay_->ProcessEvent(event)) return;

    // Mouse and touch share these three handlers. Positions are already in drawable pixels from
    // the bottom left.
    const auto down = [&](Vec2 p) {
        devices_.pointerHeld = true;
        devices_.pointerPressed = true;
        devices_.pointerPosition = p;
        if (input_) {
            // Position goes first, so the button changes at the place of the press and not at the
            // last position fed.
            input_->SetPointerPosition(p);
            input_->SetPointerButton(PointerButton::Primary, true);
        }
        // A press on a button belongs to the interface, not to the joystick.
        if (!uiPointer_.Press(engine.scene(), p, PointerView(engine)))
            devices_.joystick.PointerDown(p);
    };
    const auto move = [&](Vec2 p) {
        devices_.pointerPosition = p;
        devices_.joystick.PointerMove(p);
    };
    const auto up = [&](Vec2 p) {
        devices_.pointerHeld = false;
        devices_.pointerReleased = true;
        devices_.pointerPosition = p;
        if (input_) {
            input_->SetPointerPosition(p);
            input_->SetPointerButton(PointerButton::Primary, false);
        }
        devices_.joystick.PointerUp();
        // Release gives nothing when no button was held or the pointer has left it. A button that
        // took the press but could not be clicked gives a message, which is logged.
        if (const auto click = uiPointer_.Release(engine.scene(), p, PointerView(engine));
            click && !click->clicked())
            engine.log().Info("window: {}", click->message);
    };

    switch (event.type) {
    case SDL_QUIT:
        // This is only a request: nothing is torn down here.
        shouldClose_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = event.type == SDL_APP_WILLENTERBACKGROUND;
        engine.SetApplicationPaused(!focused_ || minimised_);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) shouldClose_ = true;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Focus and minimising are kept apart, and the engine runs only when both allow it. A
            // minimised window that gains focus stays paused until it is restored or shown.
            engine.SetApplicationPaused(!focused_ || minimised_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                         event.window.event == SDL_WINDOWEVENT_HIDDEN;
            engine.SetApplicationPaused(!focused_ || minimised_);
            break;
        default:
            break;
        }
        // SDL sends this event for sizes set by the program as well as by the user, so Resize ends
        // up here too.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize(engine);
        // Keys released while another window has the focus never send their release.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            directionKeys_ = 0;
            // The unknown scancode matches none of the eight keys, so this call just recomputes
            // devices_.keys from the cleared bits.
            TrackDirectionKey(SDL_SCANCODE_UNKNOWN, false);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            down(ToPixels(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // While a finger drives the pointer, mouse movement must not drag the joystick away from
        // it.
        if (event.motion.which != SDL_TOUCH_MOUSEID && touchFinger_ < 0)
            move(ToPixels(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            up(ToPixels(float(event.button.x), float(event.button.y)));
        break;
    case SDL_FINGERDOWN:
        // One finger at a time is the pointer; others are ignored until it lifts, and -1 means
        // none is down.
        if (touchFinger_ < 0) {
            touchFinger_ = event.tfinger.fingerId;
            // Touch positions run from 0 to 1 across the window: 0.25 in a window 800 wide is 200
            // window units, which ToPixels then scales.
            down(ToPixels(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_));
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == touchFinger_)
            move(ToPixels(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_));
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId == touchFinger_) {
            touchFinger_ = -1;
            up(ToPixels(event.tfinger.x * windowWidth_, event.tfinger.y * windowHeight_));
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, while in the removal event it is an instance id. That is
        // why removal compares instance ids.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            parts_->controllers.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto& pads = parts_->controllers;
        for (auto it = pads.begin(); it != pads.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                SDL_GameControllerClose(*it);
                pads.erase(it);
                // The erase made the iterator invalid, so the loop must end here.
                break;
            }
        break;
    }
    default:
        break;
    }
}

void Window::TrackDirectionKey(int scancode, bool held) {
    // WASD and the arrows; each key its own bit, so releasing W while Up is held
    // keeps going up.
    static constexpr SDL_Scancode kKeys[8] = {
        SDL_SCANCODE_W, SDL_SCANCODE_UP,   SDL_SCANCODE_S, SDL_SCANCODE_DOWN,
        SDL_SCANCODE_A, SDL_SCANCODE_LEFT, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};
    for (int i = 0; i < 8; ++i)
        if (kKeys[i] == scancode) {
            if (held)
                directionKeys_ |= std::uint8_t(1u << i);
            else
                directionKeys_ &= std::uint8_t(~(1u << i));
        }
    // Each direction owns two neighbouring bits: 0-1 up, 2-3 down, 4-5 left, 6-7 right. With W and
    // Up held the bits are 3; releasing W leaves 2, and on(0) is still true.
    const auto on = [&](int first) { return (directionKeys_ & (3u << first)) != 0; };
    // Opposite keys cancel out: A and D together give x = 1 - 1 = 0. W with D gives (1, 1).
    devices_.keys = {float(on(6)) - float(on(4)), float(on(0)) - float(on(2))};
}

void Window::UpdateSize(Engine& engine) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(parts_->window, &w, &h);
    // Refreshed before the early return, because the window units can change while the pixel count
    // stays the same, and ToPixels needs both.
    SDL_GetWindowSize(parts_->window, &windowWidth_, &windowHeight_);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    engine.screen().width = w;
    engine.screen().height = h;
    if (resizeListener_) resizeListener_(w, h);
}

// ---------------------------------------------------------------------------
// Drawing

void Window::DrawJoystick() {
    const PointerJoystick& j = devices_.joystick;
    if (!settings_.drawJoystick || !j.active()) return;
    // A faint disc, a brighter rim and the knob. At the default radius of 110 the rim runs from
    // 101.2 to 110 and the knob's radius is 46.2, so at full tilt it reaches past the rim.
    ui_.AddRing(j.centre(), 0.f, j.radius, 1.f, {0.f, 0.f, 0.f, 0.18f});
    ui_.AddRing(j.centre(), j.radius * 0.92f, j.radius, 1.f, {1.f, 1.f, 1.f, 0.45f});
    ui_.AddRing(j.knob(), 0.f, j.radius * 0.42f, 1.f, {1.f, 1.f, 1.f, 0.75f});
}

void Window::EndFrame(Engine& engine) {
    // With drawing off, events are still pumped so the window keeps responding. Moving
    // lastFrameEnd_ on keeps the undrawn time out of the next drawn frame's statistics. A
    // requested screenshot forces one drawn frame.
    if (!drawing_ && screenshotPath_.empty()) {
        PumpEvents(engine);
        lastFrameEnd_ = SDL_GetPerformanceCounter();
        return;
    }
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const int swapInterval = engine.vSyncCount > 0 ? 1 : 0;
    // Applied on a change only, so a refusal is logged once and not at every frame.
    if (swapInterval != appliedSwapInterval_) {
        if (SDL_GL_SetSwapInterval(swapInterval) != 0 && swapInterval != 0)
            engine.log().Info("window: vertical sync is not available here");
        appliedSwapInterval_ = swapInterval;
    }

    glViewport(0, 0, width_, height_);
    const Vec4& c = settings_.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the depth mask: if it were left off, the old depths would survive and hide the
    // new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    RenderView view;
    const bool hasView = viewSource_ && viewSource_->CurrentView(engine, width_, height_, view);
    worldUi_.Clear();
    canvasUi_.Clear();
    // A held button looks pressed while the pointer is over it (released there, it clicks).
    const Button* held = uiPointer_.held();
    // Only the local pointer is dropped when the pointer has slid off. UiPointer still holds the
    // button, so sliding back makes it look pressed again.
    if (held) {
        pointerView_ = {view, width_, height_};
        if (uiPointer_.HitTest(engine.scene(), devices_.pointerPosition,
                               hasView ? &pointerView_ : nullptr) != held)
            held = nullptr;
    }
    painter_.Paint(engine.scene(), parts_->font, hasView ? &view : nullptr, width_, height_, held,
                   worldUi_, canvasUi_);
    if (hasView) {
        // World canvases lie in the scene: after its opaque parts and shadows,
        // depth tested, before its see-through parts.
        drawList_.Build(engine.scene(), view);
        parts_->scene->DrawOpaque(drawList_, view);
        parts_->ui->Draw(worldUi_, width_, height_, true);
        // Relies on the DrawOpaque above for the same list: that call uploaded the instances and
        // set the uniforms used here.
        parts_->scene->DrawSeeThrough(drawList_);
    } else {
        // Without this the overlay would go on counting the parts of an earlier frame.
        drawList_.Clear();
    }
    parts_->ui->Draw(canvasUi_, width_, height_);
    DrawJoystick();
    parts_->ui->Draw(ui_, width_, height_);
    // Emptied once drawn, or this frame's joystick would pile up under the next one's.
    ui_.Clear();
    // Counting the scene's objects walks the whole scene: only for the overlay on show.
    if (overlay_->visible())
        overlay_->Draw(stats_, {width_, height_, drawList_.size(), parts_->scene->lastDrawCalls(),
                                engine.scene().objectCount()});

    if (!screenshotPath_.empty()) {
        if (width_ <= 0 || height_ <= 0) {
            // A minimised window has no pixels to write.
            lastScreenshot_ = ScreenshotResult{false, screenshotPath_,
                                               "no picture to write to " + screenshotPath_ +
                                                   ": the window has no pixels (minimised?)"};
        } else {
            // Read before the swap, since the back buffer's contents are undefined afterwards.
            ReadBackBuffer(width_, height_, pixels_);
            lastScreenshot_ = WritePng(screenshotPath_, width_, height_, pixels_);
        }
        if (lastScreenshot_->ok)
            engine.log().Info("window: wrote {}", screenshotPath_);
        else
            engine.log().Error("window: {}", lastScreenshot_->error);
        // Cleared after a failure too, so a bad path is tried once.
        screenshotPath_.clear();
    }

    SDL_GL_SwapWindow(parts_->window);
    // Taken after the swap, so the draw time includes any wait for the display.
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    Pace(engine);
    PumpEvents(engine);
    const std::uint64_t end = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    stats_.Add(static_cast<double>(end - lastFrameEnd_) / frequency,
               static_cast<double>(drawn - start) / frequency, parts_->scene->lastDrawCalls());
    // The same reading ends this frame and starts the next, so the intervals join up and cover
    // pacing and events.
    lastFrameEnd_ = end;
}

void Window::Pace(Engine& engine) {
    // With vertical sync on, presenting already waits for the display.
    if (engine.targetFrameRate <= 0 || appliedSwapInterval_ != 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Counts from the end of the previous frame, so the engine's updates use up part of the budget
    // as well as the drawing.
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameEnd_) / frequency;
    const double remaining = 1.0 / engine.targetFrameRate - elapsed;
    // At a target of 60 with 10 ms gone, 16.67 - 10 = 6.67 ms remain and the delay is 6 ms, as the
    // cast rounds down. A millisecond or less is not slept, and a late frame gives a negative
    // remainder and no delay.
    if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

} // namespace platform
