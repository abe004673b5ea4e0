#pragma once
// Window: the game on a desktop. An SDL2 window with an OpenGL 3.3 core
// context, plugged into the engine as a service:
//   SampleInput  pumps SDL events: pointer and touch (the on-screen joystick),
//                keys, gamepads, resizes, the close button, F1 for the overlay;
//                feeds the engine's Input service when it has one (the
//                joystick direction, keys, pointer button and position, the
//                Horizontal/Vertical axes from keys or gamepad). Events are
//                pumped again right after presenting, so what arrived during a
//                frame reaches the next frame's input whichever service samples
//                first.
//   EndFrame     draws the live render components through the view source
//                with the world canvases among them (depth tested), the
//                screen canvases (images, labels, buttons), what was
//                drawn into ui() this frame, the on-screen joystick and the
//                debug overlay; takes a requested screenshot; presents;
//                honours the engine's vertical sync and target frame rate
//
// A pointer press on an interface button presses the button (released over it,
// it is clicked); anywhere else it starts the on-screen joystick.
//
// The window tells the engine when the program leaves the foreground (the
// window loses the focus, is minimised or hidden; the system sends the program
// to the background) and when it comes back (Engine::SetApplicationPaused).
//
// Where no display can be opened, Open says why and adds nothing: the program
// can tell the user in one line and run headless.

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderView.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiPainter.h"
#include "platform/window/DebugOverlay.h"
#include "platform/window/DeviceState.h"
#include "platform/window/FrameStats.h"
#include "platform/window/Screenshot.h"
#include "platform/window/UiPointer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;
class Input;
class Window;

struct WindowSettings {
    std::string title = "Gatherton";
    int width = 720; // pixels; portrait by default, as on a phone
    int height = 1280;
    // Shrink width x height (keeping its aspect) to at most this share of the
    // display's usable height (the game's own size does; one the user asked
    // for is kept).
    bool fitToDisplay = false;
    float displayHeightShare = 0.9f;
    bool resizable = true;
    Vec4 clearColor{0.55f, 0.75f, 0.90f, 1.f}; // behind the scene, RGBA 0..1
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    float fontBakePixelHeight = 48.f; // largest label size drawn crisply, pixels
    bool overlayVisible = false;      // the debug overlay at start; F1 toggles it
    bool drawJoystick = true;         // draw the on-screen joystick while it is held
};

struct WindowOpenResult {
    Window* window = nullptr; // owned by the engine as a service; null on failure
    std::string error;        // why no window could be opened, one line
    explicit operator bool() const { return window != nullptr; }
};

class Window : public EngineService {
public:
    // Opens the window and adds it to `engine` as a service. Sets the engine's
    // screen size to the drawable size.
    static WindowOpenResult Open(Engine& engine, const WindowSettings& settings = {});
    ~Window() override;

    // --- The program's loop.
    // True once the user closed the window (or RequestClose was called).
    bool ShouldClose() const { return shouldClose_; }
    void RequestClose() { shouldClose_ = true; }

    // --- What is drawn.
    // The view to draw the scene with (owned); the main camera by default (see
    // MainCameraView). Without a view only the clear color shows.
    template <class S> S& SetViewSource(std::unique_ptr<S> source);
    ViewSource* viewSource() const { return viewSource_.get(); }
    // Extra interface drawing for this frame, over the canvases: fill it before
    // EndFrame; cleared after drawing.
    UiDrawList& ui() { return ui_; }
    // How canvases are painted (button looks).
    UiPainter& uiPainter() { return painter_; }
    // The button the pointer holds, if any.
    const Button* heldButton() const { return uiPointer_.held(); }
    // The label font; not loaded when the font file could not be read (logged at Open).
    const FontAtlas& font() const;
    DebugOverlay& overlay() { return *overlay_; }

    // --- Screen.
    int width() const { return width_; }   // drawable pixels
    int height() const { return height_; } // drawable pixels
    // Called after the size changed (drawable pixels), after the engine's screen.
    void SetResizeListener(std::function<void(int width, int height)> listener) {
        resizeListener_ = std::move(listener);
    }
    // Resizes the window (as the user would; the resize arrives with the next events).
    void Resize(int width, int height);

    // --- Input read this frame.
    const DeviceState& devices() const { return devices_; }

    // --- Screenshots and timing.
    // While off, frames are not drawn nor presented (events are still read),
    // except one with a screenshot asked for: a scripted run passes long
    // stretches of game time at headless speed. On by default.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // The next drawn frame is written to `path` as PNG before it is presented.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // The result of the last screenshot taken, if any.
    const std::optional<ScreenshotResult>& lastScreenshot() const { return lastScreenshot_; }
    const FrameStats& stats() const { return stats_; }
    const DrawList& drawList() const { return drawList_; }

    // --- Engine service.
    void SampleInput(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Made by Open only (the parts are what Open managed to create).
    struct Parts;
    explicit Window(Engine& engine, std::unique_ptr<Parts> parts);

private:
    void PumpEvents(Engine& engine);
    void HandleEvent(Engine& engine, const union SDL_Event& event);
    void FeedInput(Engine& engine);
    void TrackDirectionKey(int scancode, bool held);
    void UpdateSize(Engine& engine);
    Vec2 ToPixels(float windowX, float windowY) const;
    // The view world canvases are drawn with now, for the pointer's hit tests
    // (null without one). Asked only when the pointer goes down or up.
    const DrawnView* PointerView(Engine& engine);
    void DrawJoystick();
    void Pace(Engine& engine);

    std::unique_ptr<Parts> parts_; // SDL window, GL context, renderers
    std::unique_ptr<DebugOverlay> overlay_;
    std::unique_ptr<ViewSource> viewSource_;
    UiDrawList ui_;
    UiDrawList worldUi_;  // world canvases, drawn in the scene
    UiDrawList canvasUi_; // screen canvases, drawn over it
    UiPainter painter_;
    UiPointer uiPointer_;
    DrawnView pointerView_; // filled by PointerView
    DrawList drawList_;
    DeviceState devices_;
    FrameStats stats_;
    std::function<void(int, int)> resizeListener_;
    std::string screenshotPath_;
    std::optional<ScreenshotResult> lastScreenshot_;
    std::vector<std::uint8_t> pixels_;
    WindowSettings settings_;
    int width_ = 0, height_ = 0;             // drawable pixels
    int windowWidth_ = 0, windowHeight_ = 0; // window coordinates (differ on high-DPI)
    int appliedSwapInterval_ = -2;           // what SDL was last told
    std::int64_t touchFinger_ = -1;          // the finger driving the pointer, -1: none
    Input* input_ = nullptr;                 // the engine's Input service, once found
    bool clearFrameFlags_ = true;            // the last pump was sampled: start a new frame's flags
    bool cursorLocked_ = false;
    std::uint8_t directionKeys_ = 0; // WASD and arrow keys held, one bit each
    Vec2 fedDirection_{0.f}, fedAxes_{0.f}, fedPointer_{0.f}; // last fed to Input
    std::uint64_t lastFrameEnd_ = 0;                          // performance counter
    bool shouldClose_ = false;
    bool drawing_ = true;
    bool focused_ = true, minimised_ = false; // paused: not focused, or minimised
};

template <class S> S& Window::SetViewSource(std::unique_ptr<S> source) {
    S& ref = *source;
    viewSource_ = std::move(source);
    return ref;
}

} // namespace platform
