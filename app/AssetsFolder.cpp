/*
 * Derives an install prefix from the executable's path and probes the disk for its assets,
 * answering with the caller's fallback when either step fails.
 */
#include "app/AssetsFolder.h"

#include <system_error>

namespace app {

std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable,
                                      const std::filesystem::path& fallback) {
    if (executable.empty()) return fallback;
    // Two parents up drops the file name and its folder: /usr/bin/gatherton gives
    // /usr/share/gatherton.
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "gatherton";
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
    return fallback;
}

std::filesystem::path DefaultAssetsFolder(const std::filesystem::path& fallback) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return AssetsFolderFor(ec ? std::filesystem::path() : self, fallback);
}

} // namespace app
