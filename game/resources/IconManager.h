#pragma once
// IconManager: the icon table of the resource kinds.

#include "game/resources/IconConfiguration.h"

#include "framework/GameSystem.h"

#include <string>
#include <vector>

namespace game {

class IconManager : public Corvane::GameSystemOf<IconManager> {
public:
    // --- Designer fields.
    std::vector<IconConfiguration> iconConfigurations;

    // Registers the table in GameData.
    void OnInit() override;

    // The picture of the first line of that kind; nullptr when there is none.
    const std::string* GetIcon(Corvane::ResourceType resourceType) const;
};

} // namespace game
