/*
 * Runs the config search once, at OnInit, just to log how many configs it finds under the path.
 */
#include "snippets/items/ItemLoadingSystem.h"

#include "snippets/items/ItemConfigs.h"

#include "platform/core/Engine.h"

namespace Snippets::Items {

void ItemLoadingSystem::OnInit() {
    const std::size_t found = FindItemConfigs(engine(), loadingPath).size();
    engine().log().Info("ItemLoadingSystem: {} item configs under \"{}\"", found, loadingPath);
}

} // namespace Snippets::Items
