#include "snippets/items/demo/ItemCountLabel.h"

#include "snippets/items/demo/ItemsDemo.h"

#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace Snippets::Items::Demo {

void ItemCountLabel::Update() {
    ItemsDemo* owner = demo.get();
    if (!owner || !owner->isInited || !item) return;
    stack_ = owner->inventory[item->Id()];
    SetSleeping(true); // bound, or nothing to bind to: either way nothing more to poll
    if (!stack_) return;
    listener_ = stack_->OnValueChanged.Subscribe([this](float count) { Show(count); });
    Show(stack_->count);
}

void ItemCountLabel::OnDestroy() {
    // The stack lives as long as the demo that holds it.
    if (stack_ && demo.get()) stack_->OnValueChanged.Unsubscribe(listener_);
}

void ItemCountLabel::Show(float count) {
    if (platform::Text* label = text.get()) label->SetText(fmt::format("{}{:g}", prefix, count));
}

} // namespace Snippets::Items::Demo
