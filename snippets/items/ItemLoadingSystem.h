#pragma once
// ItemLoadingSystem: a game system that, at its OnInit, loads every item config
// under its resource path (FindItemConfigs) and logs how many it found; the
// configs are not kept (the inventory's owner finds them again).

#include "framework/GameSystem.h"

#include <string>

namespace Snippets::Items {

class ItemLoadingSystem : public Corvane::GameSystemOf<ItemLoadingSystem> {
public:
    // --- Designer fields.
    std::string loadingPath; // a folder under the assets' config/, e.g. "ItemsDemo"

    void OnInit() override;
};

} // namespace Snippets::Items
