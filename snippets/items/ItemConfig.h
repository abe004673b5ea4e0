#pragma once
// ItemConfig: a configuration asset defining one kind of countable item. Its id
// is the asset's own name.

#include "platform/scene/Asset.h"
#include "platform/scene/TemplateRef.h"

#include <string>

namespace Snippets::Items {

class ItemConfig : public platform::Asset {
public:
    // --- Designer fields.
    std::string icon;             // picture (an asset name); the inventory does not use it
    platform::TemplateRef prefab; // an object template; the inventory does not use it
    bool hasMaxValue = false;     // stacks of this item are capped at maxValue
    float maxValue = 0.f;         // the cap, in items (with hasMaxValue)

    const std::string& Id() const { return assetName(); }
};

} // namespace Snippets::Items
