/*
 * Walks the scene's helper components once and copies what each shows at that moment into a JSON
 * array. The helpers are only read, and nothing is kept between calls.
 */
#include "game/helpers/HelpersQuery.h"

#include "game/helpers/HelperStateMachine.h"
#include "game/resources/ResourceContainer.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"

#include <string>
#include <vector>

namespace game {

platform::Json HelpersJson(platform::Engine& engine) {
    std::vector<helpers::HelperStateMachine*> all;
    engine.scene().FindComponents(all, platform::FindMode::IncludeInactive);
    platform::Json out = platform::Json::array();
    for (const helpers::HelperStateMachine* helper : all) {
        platform::Json entry;
        entry["path"] = platform::ObjectPath(helper->object());
        entry["active"] = helper->isLive();
        const std::string_view state = helper->CurrentStateName();
        // An empty name becomes null rather than an empty string, so a reader can tell "no state"
        // from a state's name.
        entry["state"] = state.empty() ? platform::Json() : platform::Json(std::string(state));
        entry["stack"] = helper->HelperStack;
        // Resolved once, so the test for null and the path below use the same object.
        const platform::SceneObject* target = helper->AttackObject.get();
        entry["target"] = target ? platform::Json(platform::ObjectPath(*target)) : platform::Json();
        // A helper without a container still gets the key, with null as its value.
        if (const ResourceContainer* c = helper->resourceContainer.get())
            entry["container"] = {{"path", platform::ObjectPath(c->object())},
                                  {"amount", c->amountResource},
                                  {"max", c->maxAmount},
                                  {"full", c->IsFull()}};
        else
            entry["container"] = nullptr;
        const platform::Vec3 p = helper->transform().position();
        entry["position"] = {p.x, p.y, p.z};
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace game
