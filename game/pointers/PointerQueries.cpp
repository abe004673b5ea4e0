/*
 * Builds a JSON snapshot of the pointers at the moment of the call. PointersJson gathers from two
 * sources, the manager's icon list and a scene search for map arrows, and passes what it finds to
 * IconJson and ArrowJson, which share the helpers for paths and pixel pairs. No state is kept
 * between calls.
 */
#include "game/pointers/PointerQueries.h"

#include "game/pointers/MapArrowPointer.h"
#include "game/pointers/PointerManager.h"

#include "platform/scene/EnumNames.h"
#include "platform/scene/ObjectPath.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

namespace {

platform::Json PathOrNull(const platform::SceneObject* o) {
    return o ? platform::Json(platform::ObjectPath(*o)) : platform::Json();
}

platform::Json Pixels(platform::Vec3 p) {
    return platform::Json::array({p.x, p.y});
}

platform::Json IconJson(const PointerIcon& icon) {
    // The image may be gone while the icon is still listed; the picture is then null.
    const platform::Image* image = icon._image.get();
    return {{"type", std::string(platform::EnumToName(icon.pointerType()))},
            {"shown", icon._isShown},
            {"position", Pixels(icon.transform().position())},
            {"arrow", icon.arrowAngle()},
            {"target", PathOrNull(icon.target.get())},
            {"picture", image ? platform::Json(image->picture) : platform::Json()}};
}

platform::Json ArrowJson(const MapArrowPointer& arrow) {
    const platform::Image* image = arrow.image.get();
    // Without an interface camera the arrow's own position goes out unconverted, so the numbers
    // are then not screen pixels.
    const platform::Camera* ui = arrow.uiCamera.get();
    const platform::Vec3 world = arrow.arrowTransform().position();
    const auto type = arrow.pointerType();
    return {{"path", platform::ObjectPath(arrow.object())},
            {"type",
             type ? platform::Json(std::string(platform::EnumToName(*type))) : platform::Json()},
            {"free", arrow.IsPointActivate()},
            {"shown", image && image->enabled()},
            {"scaledUp", arrow.isEnable},
            {"position", Pixels(ui ? ui->WorldToScreenPoint(world) : world)},
            {"target", PathOrNull(arrow.mapPosition.get())}};
}

} // namespace

platform::Json PointersJson(platform::Engine& engine) {
    platform::Json icons = platform::Json::array();
    // Handles whose icon no longer exists are skipped, so an index in this array can differ from
    // the index in pointerIcons.
    if (const PointerManager* manager = PointerManager::Instance(engine))
        for (const auto& handle : manager->pointerIcons)
            if (const PointerIcon* icon = handle.get()) icons.push_back(IconJson(*icon));
    platform::Json arrows = platform::Json::array();
    std::vector<MapArrowPointer*> found;
    // The vector's element type decides which components are looked for.
    engine.scene().FindComponents(found);
    for (const MapArrowPointer* arrow : found)
        arrows.push_back(ArrowJson(*arrow));
    return {{"icons", std::move(icons)}, {"arrows", std::move(arrows)}};
}

} // namespace game
