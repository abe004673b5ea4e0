/*
 * Runs a Dear ImGui window on top of the game's frame, using the SDL2 and OpenGL 3 backends. The
 * constructor sets up the context and both backends, callers add sections, and then events go to
 * ProcessEvent and Draw builds and renders one ImGui frame. Both of these return early while the
 * overlay is hidden.
 */
#include "platform/window/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace platform {

// The context must exist before the IO settings and the backends use it. The SDL window and GL
// context have to outlive this object.
DebugOverlay::DebugOverlay(SDL_Window* window, void* glContext, bool visible) : visible_(visible) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // leave no imgui.ini behind in the working directory
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330");
}

// Reverse order of set-up: the backends release their resources while the ImGui context still
// exists.
DebugOverlay::~DebugOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlay::AddTextSection(std::string title, std::function<std::string()> text) {
    AddSection(std::move(title), [text = std::move(text)] {
        const std::string body = text();
        // The text is not treated as a format string, so a percent sign in it is shown as it is.
        ImGui::TextUnformatted(body.c_str(), body.c_str() + body.size());
    });
}

void DebugOverlay::AddSection(std::string title, std::function<void()> draw) {
    sections_.push_back({std::move(title), std::move(draw)});
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
    // Hidden, ImGui runs no frames, so it must not queue input either.
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // Key events reach ImGui too but return false, so the game still handles them.
    return pointer && ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::Draw(const FrameStats& stats, const OverlayFacts& facts) {
    if (!visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8.f, 8.f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Debug (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const double ms = stats.meanFrameMs();
        // A mean of 0 shows 0 fps instead of dividing by zero; 20 ms gives 50 fps.
        ImGui::Text("frame %.2f ms (%.0f fps), max %.2f ms", ms, ms > 0.0 ? 1000.0 / ms : 0.0,
                    stats.maxFrameMs());
        ImGui::Text("drawing %.2f ms", stats.meanDrawMs());
        ImGui::Text("screen %d x %d", facts.width, facts.height);
        ImGui::Text("objects %zu, parts %zu, draw calls %d", facts.sceneObjects, facts.drawItems,
                    facts.drawCalls);
        for (const Section& s : sections_)
            if (ImGui::CollapsingHeader(s.title.c_str())) s.draw();
    }
    // ImGui requires End after Begin even when Begin returns false for a collapsed window, so it
    // stays outside the if.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace platform
