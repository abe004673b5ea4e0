/*
 * Answers the "hud" command by measuring what is drawn rather than how elements are laid out. For
 * each path asked, the handler finds the object, DrawnBounds walks the graphics under it, and
 * ScreenRect turns each one's rectangle into screen space; their union is the reply. Nothing is
 * kept between commands, so each answer reflects the scene and main camera at that moment.
 */
#include "app/HudCommands.h"

#include "app/Driver.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/ScreenKeepOut.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace app {

namespace {

// The screen rectangle of a picture or label: its world rectangle under a screen
// canvas; under a world canvas (a bar over a tree) its corners as the main camera
// sees them (none when they lie behind it or there is no camera).
std::optional<platform::Rect> ScreenRect(const platform::RectTransform& rect,
                                         const platform::Camera* camera) {
    // A rectangle without a canvas is treated like one on a screen canvas: its world rectangle is
    // taken as screen pixels already, and no camera is needed.
    const platform::Canvas* canvas = rect.canvas();
    if (!canvas || canvas->space != platform::CanvasSpace::World) return rect.worldRect();
    if (!camera) return std::nullopt;
    platform::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    // All four corners are projected because a tilted world canvas need not look like an upright
    // rectangle on the screen; the box around them is what counts.
    const auto box = platform::ScreenBoxOf(*camera, corners);
    if (!box) return std::nullopt;
    return platform::Rect{box->min, box->max - box->min};
}

// Grows a box over the graphics that pass the tests below; the result stays empty when none does,
// which the handler reports as not shown.
std::optional<platform::Rect> DrawnBounds(const platform::SceneObject& element,
                                          const platform::Camera* camera) {
    std::vector<platform::Graphic*> graphics;
    element.GetComponentsInChildren(graphics);
    std::optional<platform::Rect> bounds;
    for (const platform::Graphic* g : graphics) {
        // Tested per graphic, since a child can be switched off or faded out while the element
        // asked for is active.
        if (!g->enabled() || g->alpha() <= 0.f || !g->object().activeInHierarchy()) continue;
        const platform::RectTransform* rect = g->object().GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const auto seen = ScreenRect(*rect, camera);
        if (!seen) continue;
        const platform::Rect r = *seen;
        // An empty rectangle draws nothing, yet its position would still stretch the union.
        if (r.size.x <= 0.f || r.size.y <= 0.f) continue;
        if (!bounds) {
            bounds = r;
            continue;
        }
        // Joins two boxes by their outer corners: min (10,10) size (20,20) with min (25,5) size
        // (15,10) gives lo (10,5) and hi (40,30), so size (30,25).
        const platform::Vec2 lo = glm::min(bounds->min, r.min),
                             hi = glm::max(bounds->max(), r.max());
        bounds = platform::Rect{lo, hi - lo};
    }
    return bounds;
}

} // namespace

void AddHudCommands(Driver& driver) {
    driver.AddCommand("hud", [&driver](const Json& command) {
        const Json& paths = Driver::Require(command, "paths");
        if (!paths.is_array()) return Driver::Refuse("\"paths\" must be a list of object paths");
        auto* cameras = driver.engine().GetService<platform::CameraService>();
        // A null camera is no refusal: elements on screen canvases are still measured, while those
        // on world canvases count as not shown.
        const platform::Camera* camera = cameras ? cameras->main() : nullptr;
        Json elements = Json::array();
        for (const Json& path : paths) {
            // One entry that is not a text refuses the whole command, and the elements measured so
            // far are dropped.
            if (!path.is_string()) return Driver::Refuse("\"paths\" must hold only texts");
            const platform::SceneObject* o =
                platform::FindObjectByPath(driver.engine().scene(), path.get<std::string>());
            // A missing object and an inactive one both end as empty bounds, so every path gets an
            // entry and the reply keeps the order of the request.
            const auto bounds =
                o && o->activeInHierarchy() ? DrawnBounds(*o, camera) : std::nullopt;
            Json element{{"path", path}, {"shown", bounds.has_value()}, {"rect", nullptr}};
            if (bounds)
                element["rect"] = {bounds->min.x, bounds->min.y, bounds->size.x, bounds->size.y};
            elements.push_back(std::move(element));
        }
        // The part of the screen markers keep out of: the player's figure.
        Json keepOut = nullptr;
        const platform::ScreenKeepOut* keep = cameras ? cameras->keepOut() : nullptr;
        // Stays null without a keep-out, a camera or a box. The corners become position and size,
        // the same form as "rect": (100,50) to (160,170) gives [100,50,60,120].
        if (const auto box = keep && camera ? keep->Box(*camera) : std::nullopt)
            keepOut = {box->min.x, box->min.y, box->max.x - box->min.x, box->max.y - box->min.y};
        const auto& screen = driver.engine().screen();
        return Driver::Ok({{"screen", {screen.width, screen.height}},
                           {"elements", std::move(elements)},
                           {"keepOut", std::move(keepOut)}});
    });
}

} // namespace app
