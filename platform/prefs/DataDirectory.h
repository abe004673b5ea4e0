#pragma once
// Where the game keeps its files on this machine.
//
// In order: $GATHERTON_DATA_DIR when set; otherwise $XDG_DATA_HOME/gatherton;
// otherwise ~/.local/share/gatherton. Empty variables count as unset, and a
// relative $XDG_DATA_HOME is ignored (the XDG base-directory rules). The program
// can override all of this with its --data-dir flag and pass the path on.

#include <filesystem>

namespace platform {

// The variables the choice depends on; nullptr for an unset one.
struct DataDirectoryEnvironment {
    const char* gathertonDataDir = nullptr; // $GATHERTON_DATA_DIR
    const char* xdgDataHome = nullptr;      // $XDG_DATA_HOME
    const char* home = nullptr;             // $HOME, or the account's home directory
};

// The data directory for these variables; empty when none of them gives one.
std::filesystem::path ResolveDataDirectory(const DataDirectoryEnvironment& env);

// The variables of this process ($HOME falls back to the password database).
DataDirectoryEnvironment CurrentDataDirectoryEnvironment();

// ResolveDataDirectory(CurrentDataDirectoryEnvironment()).
std::filesystem::path DefaultDataDirectory();

} // namespace platform
