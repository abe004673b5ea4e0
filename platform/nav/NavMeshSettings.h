#pragma once
// Build and crowd settings of the navigation mesh. The values below are the
// engine defaults, sized for people-sized agents on a town's flat ground; a
// program or scene that needs other values passes its own.

namespace platform {

struct NavMeshSettings {
    // --- Voxels the ground is sampled into. Smaller cells follow obstacle edges
    // more closely and cost more to build.
    float cellSize = 0.3f;   // metres, horizontal size of one voxel
    float cellHeight = 0.2f; // metres, vertical size of one voxel

    // --- The agent the mesh is built for. Obstacles are grown by agentRadius, so
    // an agent centre on the mesh keeps that distance from every obstacle.
    float agentRadius = 0.5f;   // metres
    float agentHeight = 2.f;    // metres, clearance needed under overhangs
    float agentMaxClimb = 0.4f; // metres, step height still walkable
    float agentMaxSlope = 45.f; // degrees

    // --- Polygon building.
    float regionMinSize = 8.f;    // cells (square root of the area); smaller islands are dropped
    float regionMergeSize = 20.f; // cells (square root of the area); smaller regions merge
    float edgeMaxLength = 12.f;   // metres, longest polygon edge along the mesh border
    float edgeMaxError = 1.3f;    // cells, how far a border may stray from the voxel outline
    float detailSampleDistance = 6.f; // cells, height sampling step of the detail mesh
    float detailSampleMaxError = 1.f; // cells of cellHeight, height error allowed

    // --- Queries and crowd.
    // Half size of the box searched around a point for the nearest point on the
    // mesh (destinations off the mesh, agents placed off the mesh).
    float searchHalfExtentX = 10.f; // metres
    float searchHalfExtentY = 5.f;  // metres
    float searchHalfExtentZ = 10.f; // metres
    int maxAgents = 256;            // agents walking at once
    float maxAgentRadius = 2.f;     // metres, the largest radius an agent may have
    int maxSearchNodes = 4096;      // A* nodes of the service's own path queries

    // --- Obstacle avoidance. Each frame a walking agent scores candidate
    // velocities against its neighbours: a pattern of `avoidanceDivisions`
    // directions on `avoidanceRings` rings around the velocity it wants, refined
    // `avoidanceDepth` times around the best one (75 candidates as set here, the
    // crowd library's own choice). Fewer refinements leave an agent that walks
    // up to a wall dithering short of its goal, so it never reads as arrived.
    int avoidanceDivisions = 7; // directions per ring, 1 to 32
    int avoidanceRings = 2;     // rings, 1 to 4
    int avoidanceDepth = 5;     // refinements, 1 to 8
};

} // namespace platform
