/*
 * Lends out map arrows from a list set in the scene. A request takes the first arrow that reports
 * itself free, finds the picture for its type, and only then gives the arrow its target.
 */
#include "game/pointers/PointerActivator.h"

#include "platform/core/Engine.h"

namespace game {

void PointerActivator::OnInit() {
    game->pointerActivator = handleAs<PointerActivator>();
}

MapArrowPointer* PointerActivator::SetPointer(PointerType pointerType,
                                              platform::SceneObject& target) {
    MapArrowPointer* free = nullptr;
    for (const auto& arrow : arrowPointers)
        if (MapArrowPointer* a = arrow.get(); a && a->IsPointActivate()) {
            free = a;
            break;
        }
    if (!free) return nullptr;
    // Looked up before the arrow is touched, so a type without a picture leaves it free.
    const PointerConfiguration* line = FindPointerConfiguration(pointerConfigurations, pointerType);
    if (!line) {
        engine().log().Error("PointerActivator on \"{}\": no picture is configured for {}",
                             object().Path(), platform::EnumToName(pointerType));
        return nullptr;
    }
    free->SetTarget(target.handle(), line->sprite);
    free->SetPointerType(pointerType);
    return free;
}

} // namespace game
