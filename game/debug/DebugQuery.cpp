/*
 * Builds the debug tools' report as JSON by collecting both kinds of read-out through one
 * template.
 */
#include "game/debug/DebugQuery.h"

#include "game/debug/DebugTools.h"
#include "game/debug/FPSDebugger.h"
#include "game/debug/FPSScript.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Text.h"

#include <vector>

namespace game {

namespace {
// The member pointer tells which field holds the label, since the two classes name it differently,
// and `shown` adds the kind's own visibility condition.
template <class Readout>
void Add(platform::Engine& engine, const char* kind, platform::Json& out,
         platform::Handle<platform::Text> Readout::*label, bool (*shown)(const Readout&)) {
    std::vector<Readout*> found;
    engine.scene().FindComponents(found, platform::FindMode::IncludeInactive);
    for (const Readout* r : found) {
        // A read-out without a label is still listed, with an empty text.
        const platform::Text* text = (r->*label).get();
        out.push_back({{"path", platform::ObjectPath(r->object())},
                       {"kind", kind},
                       {"text", text ? text->text : ""},
                       {"shown", r->isLive() && shown(*r)}});
    }
}
} // namespace

platform::Json DebugToolsJson(platform::Engine& engine) {
    platform::Json readouts = platform::Json::array();
    // The kinds are added one after the other, so all FPSDebugger entries come before the
    // FPSScript ones.
    Add<FPSDebugger>(engine, "FPSDebugger", readouts, &FPSDebugger::text,
                     [](const FPSDebugger&) { return true; });
    Add<FPSScript>(engine, "FPSScript", readouts, &FPSScript::txt,
                   [](const FPSScript& s) { return s.active; });
    return {{"enabled", DebugToolsOption::Enabled(engine)}, {"readouts", std::move(readouts)}};
}

} // namespace game
