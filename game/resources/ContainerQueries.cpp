/*
 * Turns the scene's resource containers into one JSON list, reading their state without changing
 * it. ContainersJson collects the components, inactive ones included, and ContainerJson builds one
 * entry from each container, its marker objects and the claim panel it points to.
 */
#include "game/resources/ContainerQueries.h"

#include "game/resources/ResourceContainer.h"

#include "platform/core/Scene.h"
#include "platform/scene/ObjectPath.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

namespace {

bool Shown(const platform::Handle<platform::SceneObject>& handle) {
    const platform::SceneObject* o = handle.get();
    return o && o->activeInHierarchy();
}

platform::Json ContainerJson(const ResourceContainer& c) {
    const ResourceContainerClaimerUI* panel = c.resourceContainerClaimerUI.get();
    // Several containers can share one panel, so an active panel is not enough: its lastContainer
    // must also be this one. If A and B share a panel last filled for B, A reports false.
    const bool showing =
        panel && panel->object().activeInHierarchy() && panel->lastContainer.get() == &c;
    // A missing panel or text is tolerated; panelText then becomes JSON null.
    const platform::Text* text = panel ? panel->amountText.get() : nullptr;
    return {{"path", platform::ObjectPath(c.object())},
            {"type", std::string(Corvane::ToString(c.resourceType))},
            {"amount", c.AmountResource()},
            {"max", c.maxAmount},
            {"full", c.IsFull()},
            {"marker", Shown(c.enableIfContainerFull)},
            {"fullObject", Shown(c.fullObject)},
            {"pointer", c.arrowPointer() != nullptr},
            {"open", c.isOpen},
            {"panel", showing},
            {"panelText", showing && text ? platform::Json(text->text) : platform::Json()}};
}

} // namespace

platform::Json ContainersJson(platform::Engine& engine) {
    std::vector<ResourceContainer*> found;
    engine.scene().FindComponents(found, platform::FindMode::IncludeInactive);
    platform::Json list = platform::Json::array();
    for (const ResourceContainer* c : found)
        list.push_back(ContainerJson(*c));
    return {{"containers", std::move(list)}};
}

} // namespace game
