#pragma once
// ItemCountLabel: a label of the items demo that shows how many of one item the
// demo's inventory holds, "<prefix><count>". It binds to the stack once the demo
// is ready, then sleeps: the text changes only when the stack does.

#include "snippets/items/Item.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/AssetRef.h"

#include <string>

namespace platform {
class Text;
}

namespace Snippets::Items::Demo {

class ItemsDemo;

class ItemCountLabel : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<ItemsDemo> demo;
    platform::AssetRef<ItemConfig> item; // the item counted
    platform::Handle<platform::Text> text;
    std::string prefix; // written before the count

    void Update() override;
    void OnDestroy() override;

private:
    void Show(float count);

    Item* stack_ = nullptr; // in the demo's inventory, while bound
    platform::SubscriptionId listener_;
};

} // namespace Snippets::Items::Demo
