#pragma once
// DebugOverlay: a Dear ImGui window over the game, toggled with F1. It shows
// the frame time and what the window drew, then every section others added
// (live records, the current state...). Owned by the Window.

#include "platform/window/FrameStats.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

// What the overlay reports about the last frame besides timing.
struct OverlayFacts {
    int width = 0, height = 0; // drawable pixels
    std::size_t drawItems = 0;
    int drawCalls = 0;
    std::size_t sceneObjects = 0;
};

class DebugOverlay {
public:
    DebugOverlay(SDL_Window* window, void* glContext, bool visible);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }

    // Adds a collapsible section whose body `draw` fills with ImGui calls, every
    // frame the overlay is shown.
    void AddSection(std::string title, std::function<void()> draw);
    // A section that shows the text `text` returns, read anew every frame the
    // overlay is shown (callers need no ImGui of their own).
    void AddTextSection(std::string title, std::function<std::string()> text);

    // Passes an SDL event to ImGui; true when ImGui wants the pointer (the game
    // should then ignore it).
    bool ProcessEvent(const SDL_Event& event);
    // Builds and draws the overlay into the current frame (when visible).
    void Draw(const FrameStats& stats, const OverlayFacts& facts);

private:
    struct Section {
        std::string title;
        std::function<void()> draw;
    };
    std::vector<Section> sections_;
    bool visible_ = false;
};

} // namespace platform
