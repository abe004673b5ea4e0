/*
 * Makes the icon table reachable through GameData and searches it in order.
 */
#include "game/resources/IconManager.h"

namespace game {

void IconManager::OnInit() {
    game->IconManager = handleAs<IconManager>();
}

const std::string* IconManager::GetIcon(Corvane::ResourceType resourceType) const {
    // The result points into iconConfigurations, so changing that vector can leave it dangling.
    for (const IconConfiguration& icon : iconConfigurations)
        if (icon.ResourceType == resourceType) return &icon.Sprite;
    return nullptr;
}

} // namespace game
