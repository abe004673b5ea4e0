#pragma once
// NavMeshCache: the last navigation mesh built, kept in a file in the data
// directory with what it was built from, so that a start with the same ground
// and obstacles (a returning player's town) reads it instead of building it.
//
// One file ("navmesh.cache"): a key of the geometry, the build settings and the
// builder's code (set by the build from its sources, so a change to them makes
// an old file stale), the polygon count, the Detour tile data and a checksum of
// it. Find gives a mesh only for a file that is whole and has the same key;
// anything else is a miss and the caller builds (Keep then replaces the file,
// written to a temporary name and renamed). A folder that cannot be used makes
// every lookup a miss: the mesh is built at each start, as without a cache.

#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>

namespace platform {

class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The mesh kept for `geometry` built with `settings`; not ok() on a miss.
    NavMeshBuildResult Find(const NavMeshGeometry& geometry, const NavMeshSettings& settings) const;
    // Keeps `built` (made from `geometry` and `settings`); false when it cannot.
    bool Keep(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
              const NavMeshBuildResult& built) const;

    std::filesystem::path file() const { return directory_ / "navmesh.cache"; }

private:
    std::filesystem::path directory_;
};

} // namespace platform
