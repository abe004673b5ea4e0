/*
 * Turns ground triangles and obstacle shapes into a Detour navigation mesh of a single tile, using
 * Recast for the steps in between. NavMeshGeometry gathers the input in flat arrays, and
 * BuildNavMesh reads it without changing it. Each stage works on the result of the one before, so
 * their order is fixed. A stage that fails ends the build with an error text and no mesh, and the
 * owning pointers free what was built until then.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace platform {

namespace {

// Keeps the first error Recast reports, so a failed build can say why.
class BuildContext : public rcContext {
public:
    // true switches logging on; without it Recast would not pass its messages to doLog.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
    }
};

// Recast objects come from its own allocator and must go back through the matching free function,
// not delete. These deleters let unique_ptr do that on every early return.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The most cells the voxel grid may have (16 M: a 1.2 km square at 0.3 m cells).
constexpr long long kMaxGridCells = 1ll << 24;

// Adds Recast's own message in brackets when there is one, as in "navigation mesh build: could not
// build regions (...)".
NavMeshBuildResult Fail(std::string what, const BuildContext& ctx) {
    NavMeshBuildResult r;
    r.error = "navigation mesh build: " + what;
    if (!ctx.firstError.empty()) r.error += " (" + ctx.firstError + ")";
    return r;
}

// Detour's default query filter passes a polygon only if it shares a flag bit with the filter, so
// walkable polygons need at least one bit set.
constexpr unsigned short kWalkableFlag = 1;

} // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    // Also frees the tile data, which the mesh owns once init has succeeded.
    dtFreeNavMesh(mesh);
}

// The corners must run around the edge of the quad, since both triangles share the diagonal from
// c[0] to c[2].
void NavMeshGeometry::AddQuad(const Vec3 c[4]) {
    // Index of the first new vertex: with 12 floats stored it is 4, and an upward quad adds the
    // triangles 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 4; ++i)
        vertices.insert(vertices.end(), {c[i].x, c[i].y, c[i].z});
    // Recast takes a triangle as walkable when cross(v1 - v0, v2 - v0) points up.
    const Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
    // A quad that faces down gets its winding reversed, so ground counts as facing up whichever
    // way round its corners were given.
    if (n.y >= 0.f)
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Takes only x and z from the corners: the prism stands upright between minY and maxY whatever
// their own heights are.
void NavMeshGeometry::AddPrism(const Vec3 c[4], float minY, float maxY) {
    Prism p;
    for (int i = 0; i < 4; ++i) {
        p.xz[i * 2] = c[i].x;
        p.xz[i * 2 + 1] = c[i].z;
    }
    p.minY = minY;
    p.maxY = maxY;
    prisms.push_back(p);
}

// base is the centre of the bottom disc, not of the whole cylinder.
void NavMeshGeometry::AddCylinder(Vec3 base, float radius, float height) {
    cylinders.push_back({base, radius, height});
}

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geo, const NavMeshSettings& s) {
    BuildContext ctx;
    if (geo.empty()) return Fail("no walkable ground (no live NavSurface)", ctx);
    // Written as a negated comparison so that NaN is refused too; both sizes are divisors below.
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f))
        return Fail("cell size and cell height must be above 0", ctx);

    const int nverts = static_cast<int>(geo.vertices.size() / 3);
    const int ntris = static_cast<int>(geo.triangles.size() / 3);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Lengths become whole cells, rounded so that the agent keeps its clearance: height and radius
    // up, climb down. With cells 0.3 m wide and 0.2 m high, a radius of 0.5 gives 2 cells, a
    // height of 1.9 gives 10 and a climb of 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square in cells, while Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Detour accepts at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // The bounds come from the ground vertices alone; prisms and cylinders beyond them do not
    // enlarge the grid.
    rcCalcBounds(geo.vertices.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the ground for the clearance test, and below for rounding. The
    // grid's floor sits on a multiple of the cell height, so ground at such a
    // height (y = 0 in particular) comes out exact after the shift in step 4.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch * 2.f;
    cfg.bmax[1] += s.agentHeight + cfg.ch * 2.f;
    // The grid's size comes from where the scene puts its ground and obstacles:
    // bounded before Recast allocates a cell list of width x height.
    const double cellsX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
    const double cellsZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
    // The product is taken in double, where it cannot overflow as int could, and the negated test
    // also refuses NaN. 4000 x 4000 cells pass, 5000 x 5000 do not.
    if (!(cellsX * cellsZ <= static_cast<double>(kMaxGridCells)))
        return Fail(fmt::format("the walkable ground spans {} x {} m, more than a grid of {} cells "
                                "of {} m covers",
                                cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2], kMaxGridCells,
                                cfg.cs),
                    ctx);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // 1. Voxelise the ground.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return Fail("could not create the voxel grid", ctx);
    // Triangles start in the null area, and the call below marks those within the slope limit as
    // walkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.vertices.data(), nverts,
                            geo.triangles.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.vertices.data(), nverts, geo.triangles.data(), areas.data(),
                              ntris, *solid, cfg.walkableClimb))
        return Fail("could not rasterise the ground", ctx);
    // This filter can make spans walkable again, so it runs before the two that take away ledges
    // and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // 2. Compact, cut the obstacles out, then erode: the erosion grows the cut-outs
    //    by the agent radius as well as shrinking the outer border.
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("could not compact the voxel grid", ctx);
    // The later stages read only the compact field, so the voxel grid's memory can go now.
    solid.reset();
    const float climb = s.agentMaxClimb;
    for (const auto& p : geo.prisms) {
        float verts[12];
        for (int i = 0; i < 4; ++i) {
            verts[i * 3] = p.xz[i * 2];
            verts[i * 3 + 1] = p.minY;
            verts[i * 3 + 2] = p.xz[i * 2 + 1];
        }
        // The cut reaches one climb below the prism, so an obstacle hovering just above the ground
        // still blocks it: with minY 0.3 and a climb of 0.4 it starts at -0.1.
        rcMarkConvexPolyArea(&ctx, verts, 4, p.minY - climb, p.maxY, RC_NULL_AREA, *chf);
    }
    for (const auto& c : geo.cylinders) {
        // The base is lowered by the climb and the height raised by the same amount, which leaves
        // the top at base.y + height.
        const float pos[3] = {c.base.x, c.base.y - climb, c.base.z};
        rcMarkCylinderArea(&ctx, pos, c.radius, c.height + climb, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail("could not erode the walkable area", ctx);

    // 3. Regions, contours, polygons, height detail.
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("could not build the distance field", ctx);
    // The border size is 0 because a single tile has no neighbours to line up with.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("could not build regions", ctx);
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("could not build contours", ctx);
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return Fail("could not build polygons", ctx);
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return Fail("could not build the height detail", ctx);
    if (pmesh->npolys == 0) return Fail("no walkable area is left after the obstacles", ctx);
    // Detour indexes vertices with 16 bits and would refuse this count as well, but without saying
    // why.
    if (pmesh->nverts >= 0xffff)
        return Fail("the mesh has too many vertices for one tile; use a larger cell size", ctx);
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // 4. Detour data. Recast makes every span at least one cell tall, so a flat
    //    surface comes out one cell height above where it is: shift it back down.
    for (int i = 0; i < dmesh->nverts; ++i)
        dmesh->verts[i * 3 + 1] -= cfg.ch;
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    // params only borrows these arrays. dtCreateNavMeshData copies them into data, so pmesh and
    // dmesh may be freed when the function returns.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, not as the cell counts held in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are stored in cells relative to bmin, so lowering the bounds moves them by
    // the same cell as the detail vertices above. Shifting only one of the two would leave them a
    // cell apart.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail("could not create the Detour mesh data", ctx);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return Fail("out of memory", ctx);
    }
    // With DT_TILE_FREE_DATA the mesh takes over data once init succeeds. Until then it belongs to
    // this function, which is why the failure paths free it by hand.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("could not initialise the Detour mesh", ctx);
    }
    NavMeshBuildResult result;
    result.mesh = std::move(mesh);
    result.polygonCount = pmesh->npolys;
    return result;
}

} // namespace platform
