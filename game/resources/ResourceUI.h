#pragma once
// ResourceUI: a pooled amount label ("+25") that pops up over picked-up money.

#include "game/pooling/MonoPooled.h"

#include "platform/ui/Text.h"

#include <string_view>

namespace game {

class ResourceUI : public MonoPooled {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> text;

    using MonoPooled::Initialize;
    // Sets the label's text.
    void Initialize(std::string_view amountText) {
        if (platform::Text* label = text.get()) label->SetText(amountText);
    }
};

} // namespace game
