/*
 * Gathers the initializers into a list before calling the first one; without GameData nothing is
 * called.
 */
#include "framework/DataInitializer.h"

#include "platform/core/Scene.h"

namespace Corvane {

void DataInitializer::OnInit() {
    if (!game) return;
    std::vector<IDataInitializer*> found;
    scene().FindComponents<IDataInitializer>(found);
    for (IDataInitializer* d : found)
        d->Initialize(*game);
}

} // namespace Corvane
