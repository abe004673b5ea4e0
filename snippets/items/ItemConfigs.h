#pragma once
// The item configs under a resource path: the ItemConfig assets defined in the
// asset files of folder `config/<path>/` of the assets folder (and below it),
// in file order, then in their order within a file. The assets themselves are
// those the run's asset library loaded at start-up (SceneFiles), so the configs
// a scene's stacks name and the ones found here are the same objects.
//
// A path that is absolute or climbs out with ".." finds nothing (an error line);
// a missing folder finds nothing. A file that no longer reads is logged and
// passed over.

#include "snippets/items/ItemConfig.h"

#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

namespace Snippets::Items {

std::vector<ItemConfig*> FindItemConfigs(platform::Engine& engine, std::string_view path);

} // namespace Snippets::Items
