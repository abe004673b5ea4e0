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
#include <span>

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

    // What the file's key says for `geometry` built with `settings`.
    static std::uint64_t KeyOf(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
    // Decodes a cache file's bytes: the mesh when they are whole and carry `key`;
    // not ok() otherwise. Never reads past `bytes` (Find and the fuzz target).
    static NavMeshBuildResult Decode(std::span<const unsigned char> bytes, std::uint64_t key);

private:
    std::filesystem::path directory_;
};

} // namespace platform
