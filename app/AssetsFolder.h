#pragma once
// Where the program finds its assets when the command line names no folder.
//
// An installed program keeps them beside its own prefix: <prefix>/bin/gatherton
// reads <prefix>/share/gatherton. A program run from its build tree has none
// there and falls back to the source tree's assets folder, fixed when it was
// built. The executable is found through /proc/self/exe, so links to it and the
// working directory do not matter.

#include <filesystem>

namespace app {

// The assets folder for the program at `executable`: its installed folder when
// that exists, else `fallback`.
std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable,
                                      const std::filesystem::path& fallback);

// The same for this process; `fallback` as well when its executable is unknown.
std::filesystem::path DefaultAssetsFolder(const std::filesystem::path& fallback);

} // namespace app
