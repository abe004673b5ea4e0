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
    int maxAgents = 256; // agents walking at once, at least (a scene's crowd holds all its agents)
    float maxAgentRadius = 2.f; // metres, the largest radius an agent may have
    int maxSearchNodes = 4096;  // A* nodes of the service's own path queries

    // Radii around an agent within which the crowd looks for its neighbours (to
    // push from and steer round) and walls: a walker about a second away at
    // walking pace is near enough to matter, and a wider range only adds far
    // neighbours the avoidance weighs for nothing, more of them the denser the
    // crowd. Far from the focus (NavFocus) the smaller range.
    float neighbourRange = 8.f;
    float farNeighbourRange = 4.f;

    // --- Obstacle avoidance. Each frame a walking agent scores candidate
    // velocities against its neighbours: a pattern of `avoidanceDivisions`
    // directions on `avoidanceRings` rings around the velocity it wants, refined
    // `avoidanceDepth` times around the best one (45 candidates as set here; the
    // crowd library's own choice refines 5 times). Fewer refinements can leave
    // an agent that walks up to a wall dithering just short of its goal: held
    // there, it reads as arrived (see NavAgent's Arrival).
    int avoidanceDivisions = 7; // directions per ring, odd, 1 to 31
    int avoidanceRings = 2;     // rings, 1 to 4
    int avoidanceDepth = 3;     // refinements, 1 to 8
    // Among more neighbours (the crowd tracks six at most) each candidate is
    // scored against every one of them, so an agent there uses a coarser
    // pattern, the more neighbours the coarser: its cost stays about that of an
    // agent beside one other, and a denser crowd costs no more per agent.
    // Patterns for two, three or four, and five or six neighbours (divisions,
    // rings, refinements: 33, 22 and 12 candidates). Divisions are odd: the crowd
    // takes an even count as the odd one below.
    int avoidanceByNeighbours[3][3] = {{5, 2, 3}, {5, 2, 2}, {5, 1, 2}};
    // With two neighbours or more an agent avoids on one frame of this many (the
    // crowd's agents taking turns); between, it steers for its corner, and its
    // acceleration limit blends the two over a few frames.
    int crowdedAvoidanceEvery = 1; // frames

    // --- Path shortcuts. A walker looks for a straight shortcut past its next
    // corner (a ray along the mesh) once every `shortcutEvery` frames, the
    // crowd's walkers taking turns; a path only gets shorter this way, and the
    // corner it steers to stays on the path meanwhile.
    int shortcutEvery = 8; // frames

    // --- Far from the focus, among others. There a walker's update is mostly
    // its neighbours' (finding them, pushing apart from them), more of it the
    // denser the crowd, and nobody watches it closely. A walker far from the
    // focus with `coastNeighbours` neighbours or more is updated by the crowd
    // on one frame of `coastEvery` (the crowd's walkers taking turns) and
    // coasts on its velocity along the mesh between, seen and pushed from by
    // the others all the while. 1: every frame.
    int coastEvery = 2;      // frames
    int coastNeighbours = 1; // neighbours at the last update

    // --- Stalls: a walker that makes no headway plans anew after
    // `stallReplanSeconds`, then steps aside (the one of lower priority)
    // `stallAsideSeconds` later for up to `asideWalkSeconds`, and so on.
    float stallReplanSeconds = 2.f;
    float stallAsideSeconds = 1.5f;
    float asideWalkSeconds = 1.5f;
    float asideDistance = 1.5f; // metres, how far a step aside goes at most
};

} // namespace platform
