/*
 * Registers WorldCheckSettings with the component registry, pairing each field name with the
 * member it fills.
 */
#include "game/checks/ChecksRegistration.h"

#include "game/checks/WorldCheckSettings.h"

#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterChecksComponents(platform::ComponentRegistry& registry) {
    // These strings are the names that scene data uses, so renaming a member need not change them.
    registry.Add<WorldCheckSettings>("WorldCheckSettings")
        .Field("stallSeconds", &WorldCheckSettings::stallSeconds)
        .Field("progressMetres", &WorldCheckSettings::progressMetres)
        .Field("walkerSampleSeconds", &WorldCheckSettings::walkerSampleSeconds)
        .Field("footprintTolerance", &WorldCheckSettings::footprintTolerance)
        .Field("panels", &WorldCheckSettings::panels)
        .Field("counters", &WorldCheckSettings::counters);
}

} // namespace game
