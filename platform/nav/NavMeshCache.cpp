/*
 * Stores one built Detour tile behind a small header and turns it back into a mesh. Keep writes
 * header and tile; Find reads the file into memory and leaves all checking of its contents to
 * Decode. Both sides hash the inputs through Key, so a file matches only inputs with the same
 * hash. Failures come back as an empty result or false, never as a partly built mesh.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#ifndef GATHERTON_NAVMESH_BUILDER_KEY
#error "the build sets GATHERTON_NAVMESH_BUILDER_KEY from the builder's sources"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// Written and read as raw memory, so field order and sizes are the file format: 8 + 8 + 4 + 4 + 8
// = 32 bytes, without gaps.
struct Header {
    char magic[8];
    std::uint64_t key;      // Key(): what the mesh was built from
    std::uint32_t polygons; // NavMeshBuildResult::polygonCount
    std::uint32_t dataBytes;
    std::uint64_t checksum; // of the tile data
};

constexpr char kMagic[8] = {'G', 'T', 'N', 'A', 'V', 'v', '1', '\0'};
// The tile data of the town is a few hundred KiB; anything far larger is not ours.
constexpr std::uint32_t kMaxDataBytes = 64u << 20;

struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    // The count goes in first, so moving a value from the end of one list to the start of the next
    // changes the hash. Elements are hashed as raw bytes and must hold no padding.
    template <class T> void Values(const std::vector<T>& v) {
        const std::uint64_t n = v.size();
        Bytes(&n, sizeof n);
        Bytes(v.data(), v.size() * sizeof(T));
    }
};

std::uint64_t Key(const NavMeshGeometry& g, const NavMeshSettings& s) {
    Hash hash;
    hash.Bytes(GATHERTON_NAVMESH_BUILDER_KEY, sizeof GATHERTON_NAVMESH_BUILDER_KEY);
    const int version = DT_NAVMESH_VERSION;
    hash.Bytes(&version, sizeof version);
    hash.Bytes(&s, sizeof s); // floats and ints only: no padding
    hash.Values(g.vertices);
    hash.Values(g.triangles);
    hash.Values(g.prisms);
    // Copied field by field, so only these five floats reach the hash, whatever the layout of
    // Vec3.
    for (const auto& c : g.cylinders) {
        const float v[5] = {c.base.x, c.base.y, c.base.z, c.radius, c.height};
        hash.Bytes(v, sizeof v);
    }
    return hash.h;
}

std::uint64_t Checksum(const unsigned char* data, std::size_t n) {
    Hash hash;
    // A word at a time: the bytes one by one would cost a millisecond per start.
    std::size_t i = 0;
    // Twenty bytes make two words here and leave four for Bytes below. memcpy because the data
    // need not be aligned for a 64-bit read.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        hash.h = (hash.h ^ w) * 1099511628211ull;
    }
    hash.Bytes(data + i, n - i);
    return hash.h;
}

} // namespace

std::uint64_t NavMeshCache::KeyOf(const NavMeshGeometry& geometry,
                                  const NavMeshSettings& settings) {
    return Key(geometry, settings);
}

NavMeshBuildResult NavMeshCache::Decode(std::span<const unsigned char> bytes, std::uint64_t key) {
    NavMeshBuildResult result;
    Header h{};
    if (bytes.size() < sizeof h) return result;
    std::memcpy(&h, bytes.data(), sizeof h);
    // The order matters: the size must match exactly before Checksum runs, which keeps its reads
    // inside `bytes`. The upper limit also keeps the later casts to int in range.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.dataBytes == 0 ||
        h.dataBytes > kMaxDataBytes || bytes.size() != sizeof h + h.dataBytes ||
        Checksum(bytes.data() + sizeof h, h.dataBytes) != h.checksum)
        return result;
    // Detour keeps the tile and frees it with the mesh; it checks the tile's own
    // header (its magic and version) as it takes it.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(h.dataBytes), DT_ALLOC_PERM));
    NavMeshPtr mesh(data ? dtAllocNavMesh() : nullptr);
    if (!mesh) {
        dtFree(data);
        return result;
    }
    std::memcpy(data, bytes.data() + sizeof h, h.dataBytes);
    // The mesh owns the buffer only once init succeeds, so a failure has to free it here.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(h.dataBytes), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return result;
    }
    result.mesh = std::move(mesh);
    result.polygonCount = static_cast<int>(h.polygons);
    return result;
}

NavMeshBuildResult NavMeshCache::Find(const NavMeshGeometry& geometry,
                                      const NavMeshSettings& settings) const {
    if (directory_.empty()) return {};
    std::error_code ec;
    const auto size = fs::file_size(file(), ec);
    // A missing file lands here through `ec`. The size is bounded before the buffer is allocated,
    // so an oversized file costs no memory.
    if (ec || size < sizeof(Header) || size > sizeof(Header) + kMaxDataBytes) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::FILE* f = std::fopen(file().c_str(), "rb");
    if (!f) return {};
    const bool read = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (!read) return {};
    return Decode(bytes, Key(geometry, settings));
}

bool NavMeshCache::Keep(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                        const NavMeshBuildResult& built) const {
    if (directory_.empty() || !built.ok()) return false;
    const dtNavMesh& mesh = *built.mesh;
    const dtMeshTile* tile = mesh.getMaxTiles() > 0 ? mesh.getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) return false;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = Key(geometry, settings);
    h.polygons = static_cast<std::uint32_t>(built.polygonCount);
    h.dataBytes = static_cast<std::uint32_t>(tile->dataSize);
    h.checksum = Checksum(tile->data, h.dataBytes);
    // Written beside the real file, so the rename stays within one directory and an interrupted
    // write leaves the previous cache intact.
    fs::path temporary = file();
    temporary += ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(tile->data, 1, h.dataBytes, f) == h.dataBytes;
    // Closing flushes buffered bytes and can fail too. fclose stands first so that it runs even
    // after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(temporary, file(), ec);
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace platform
