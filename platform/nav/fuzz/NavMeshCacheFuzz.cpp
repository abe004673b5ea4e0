// Fuzz target: the navigation mesh cache read back from the data directory.
//
// The input is the file; it is decoded with the key it carries itself, so that
// mutations of the rest reach the size and checksum checks (and, past them,
// Detour's own checks of the tile). What must hold: nothing crashes or reads
// out of bounds (the sanitizers watch); a mesh that is taken answers a query.

#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key); // the header's key
    const platform::NavMeshBuildResult found =
        platform::NavMeshCache::Decode(std::span<const unsigned char>(data, size), key);
    if (found.ok() && found.mesh->getMaxTiles() < 1) std::abort();
    return 0;
}
