#include "app/HudCommands.h"

#include "app/Driver.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace app {

namespace {

std::optional<platform::Rect> DrawnBounds(const platform::SceneObject& element) {
    std::vector<platform::Graphic*> graphics;
    element.GetComponentsInChildren(graphics);
    std::optional<platform::Rect> bounds;
    for (const platform::Graphic* g : graphics) {
        if (!g->enabled() || g->alpha() <= 0.f) continue;
        const platform::RectTransform* rect = g->object().GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const platform::Rect r = rect->worldRect();
        if (r.size.x <= 0.f || r.size.y <= 0.f) continue;
        if (!bounds) {
            bounds = r;
            continue;
        }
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
        Json elements = Json::array();
        for (const Json& path : paths) {
            if (!path.is_string()) return Driver::Refuse("\"paths\" must hold only texts");
            const platform::SceneObject* o =
                platform::FindObjectByPath(driver.engine().scene(), path.get<std::string>());
            const auto bounds = o && o->activeInHierarchy() ? DrawnBounds(*o) : std::nullopt;
            Json element{{"path", path}, {"shown", bounds.has_value()}, {"rect", nullptr}};
            if (bounds)
                element["rect"] = {bounds->min.x, bounds->min.y, bounds->size.x, bounds->size.y};
            elements.push_back(std::move(element));
        }
        const auto& screen = driver.engine().screen();
        return Driver::Ok(
            {{"screen", {screen.width, screen.height}}, {"elements", std::move(elements)}});
    });
}

} // namespace app
