#pragma once
// PointerActivator: hands out the scene's map arrows. No part of the game
// assigns them targets yet; a caller asks for an arrow of a type and frees it
// again with MapArrowPointer::SetTarget({}, {}).

#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerConfiguration.h"
#include "game/pointers/PointerType.h"

#include "framework/GameSystem.h"

#include <vector>

namespace game {

class PointerActivator : public Corvane::GameSystemOf<PointerActivator> {
public:
    // --- Designer fields.
    std::vector<platform::Handle<MapArrowPointer>> arrowPointers;
    std::vector<PointerConfiguration> pointerConfigurations; // picture per pointer type

    // The first free arrow, in list order, pointed at `target` with the picture
    // of `pointerType`; nullptr when every arrow is taken, or (logged) when the
    // type has no picture.
    MapArrowPointer* SetPointer(PointerType pointerType, platform::SceneObject& target);

    // Registers the activator in GameData.
    void OnInit() override;
};

} // namespace game
