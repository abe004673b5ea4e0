/*
 * Splits the choice in two: one step gathers borrowed C strings from the process, the other turns
 * them into a path without touching environment or disk.
 */
#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}
} // namespace

std::filesystem::path ResolveDataDirectory(const DataDirectoryEnvironment& env) {
    // Used as given: no "gatherton" is appended, and a relative path is accepted.
    if (IsSet(env.gathertonDataDir)) return std::filesystem::path(env.gathertonDataDir);
    if (IsSet(env.xdgDataHome)) {
        std::filesystem::path xdg(env.xdgDataHome);
        // "/srv/data" gives "/srv/data/gatherton"; "data" falls through to home.
        if (xdg.is_absolute()) return xdg / "gatherton";
    }
    if (IsSet(env.home)) return std::filesystem::path(env.home) / ".local" / "share" / "gatherton";
    // PreferenceStore answers an empty directory by keeping preferences in memory.
    return {};
}

DataDirectoryEnvironment CurrentDataDirectoryEnvironment() {
    DataDirectoryEnvironment env;
    // getenv's pointers are not copies, so resolve them before the environment changes.
    env.gathertonDataDir = std::getenv("GATHERTON_DATA_DIR");
    env.xdgDataHome = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    if (!IsSet(env.home)) {
        // getpwuid's record lives in static storage that outlasts this call.
        if (const passwd* pw = getpwuid(getuid())) env.home = pw->pw_dir;
    }
    return env;
}

std::filesystem::path DefaultDataDirectory() {
    return ResolveDataDirectory(CurrentDataDirectoryEnvironment());
}

} // namespace platform
