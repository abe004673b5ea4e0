/*
 * Makes the pointer classes known to the component registry by pairing text names with C++ types
 * and pointers to their members. The text and the member are tied together only by these lines, so
 * renaming a member leaves its registered name as it was.
 */
#include "game/pointers/PointersRegistration.h"

#include "game/pointers/EnemyPointer.h"
#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerActivator.h"
#include "game/pointers/PointerConfiguration.h"
#include "game/pointers/PointerIcon.h"
#include "game/pointers/PointerManager.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterPointersComponents(platform::ComponentRegistry& registry) {
    // A plain record, not a component: it goes in through AddRecord. The manager and the activator
    // below both register a field called pointerConfigurations.
    registry.AddRecord<PointerConfiguration>("PointerConfiguration")
        .Field("sprite", &PointerConfiguration::sprite)
        .Field("pointerType", &PointerConfiguration::pointerType);
    // The value behind pointerType() has no entry here, so these fields alone do not tell an
    // icon's type.
    registry.Add<PointerIcon>("PointerIcon")
        .Field("_image", &PointerIcon::_image)
        .Field("_isShown", &PointerIcon::_isShown)
        .Field("target", &PointerIcon::target)
        .Field("_arrow", &PointerIcon::_arrow)
        .Field("arrowRim", &PointerIcon::arrowRim);
    registry.Add<PointerManager>("PointerManager")
        .Base<Corvane::GameSystem>()
        .Field("borderSize", &PointerManager::borderSize)
        .Field("spacing", &PointerManager::spacing)
        .Field("_pointerPrefab", &PointerManager::_pointerPrefab)
        .Field("pointerIcons", &PointerManager::pointerIcons)
        .Field("_playerTransform", &PointerManager::_playerTransform)
        .Field("_camera", &PointerManager::_camera)
        .Field("targetInst", &PointerManager::targetInst)
        .Field("pointerConfigurations", &PointerManager::pointerConfigurations)
        .Field("panels", &PointerManager::panels);
    registry.Add<MapArrowPointer>("MapArrowPointer")
        .Field("image", &MapArrowPointer::image)
        .Field("borderSize", &MapArrowPointer::borderSize)
        .Field("uiCamera", &MapArrowPointer::uiCamera)
        .Field("mapPosition", &MapArrowPointer::mapPosition)
        .Field("pointerRectTransform", &MapArrowPointer::pointerRectTransform)
        .Field("isEnable", &MapArrowPointer::isEnable);
    // Its pointerConfigurations is held apart from the manager's field of the same name; changing
    // one list does not change the other.
    registry.Add<PointerActivator>("PointerActivator")
        .Base<Corvane::GameSystem>()
        .Field("arrowPointers", &PointerActivator::arrowPointers)
        .Field("pointerConfigurations", &PointerActivator::pointerConfigurations);
    // Registered by name alone, with no fields.
    registry.Add<EnemyPointer>("EnemyPointer");
}

} // namespace game
