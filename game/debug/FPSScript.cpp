/*
 * Shows the current, lowest and highest frame rate, and lets a click on its own button hide them.
 * Hiding only changes the label's colour, so measuring and writing the text go on meanwhile.
 */
#include "game/debug/FPSScript.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kWindowSeconds = 1.f;
constexpr float kWindowMin = 1000.f;
constexpr float kWindowMax = 0.f;
} // namespace

void FPSScript::Start() {
    if (auto* button = object().GetComponent<platform::Button>()) {
        button_ = button->handleAs<platform::Button>();
        listener_ = button->AddListener([this] { Clicked(); });
    } else {
        engine().log().Error("FPSScript: \"{}\" has no Button, so its read-out cannot be hidden",
                             object().name());
    }
    platform::Text* label = txt.get();
    if (!label) {
        engine().log().Error("FPSScript: \"{}\" has no label to show the frame rate on",
                             object().name());
        return;
    }
    // Saved before the label is made transparent; otherwise a later click would bring back an
    // invisible colour.
    textColor = label->GetColor();
    if (!active) label->SetColor(platform::Color{0.f, 0.f, 0.f, 0.f});
}

void FPSScript::OnDestroy() {
    // The handle may be empty by now, if there was no button or it is already gone.
    if (platform::Button* b = button_.get()) b->RemoveListener(listener_);
}

void FPSScript::Clicked() {
    active = !active;
    if (platform::Text* label = txt.get())
        label->SetColor(active ? textColor : platform::Color{0.f, 0.f, 0.f, 0.f});
}

void FPSScript::Update() {
    const float dt = engine().time().unscaledDeltaTime;
    if (dt <= 0.f) return;
    const float rate = 1.f / dt;
    timer += dt;
    // From a fresh window, a frame of 0.02 s moves the lowest from 1000 to 50 and the highest from
    // 0 to 50.
    min = std::min(min, rate);
    max = std::max(max, rate);
    if (platform::Text* label = txt.get()) {
        char buffer[64];
        const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}\n{}/{}", std::lround(rate),
                                          std::lround(min), std::lround(max));
        label->SetText(std::string_view(buffer, std::min(end.size, sizeof buffer)));
    }
    // Reset after the label is written, so the closing frame still shows its full window.
    if (timer > kWindowSeconds) {
        timer = 0.f;
        min = kWindowMin;
        max = kWindowMax;
    }
}

} // namespace game
