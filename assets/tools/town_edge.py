"""The ground's edge: a low hedge all round the town's ground, each side a solid
wall on the walls' layer, so that neither the player on foot nor a driven car
leaves the ground. The walls stand just outside the ground, their inner faces on
its edge, so everything that stops at them stands on the ground."""

from scenegen import LAYER_OBSTACLE, comp, obj, round3

EDGE_THICKNESS = 1.0      # metres: the wall's depth beyond the ground's edge
EDGE_HEIGHT = 0.6         # metres: the hedge's height (low: the camera looks over it)
EDGE_COLOUR = "#3e6b34"   # darker than the grass


def edge_objects(centre, size):
    """Four walls round the ground of `size` (x, y, z metres) centred on `centre`."""
    half_x, half_z = size[0] / 2, size[2] / 2
    t = EDGE_THICKNESS
    sides = [  # name, centre offset, size along x and z
        ("South", [0, -half_z - t / 2], [size[0] + 2 * t, t]),
        ("North", [0, half_z + t / 2], [size[0] + 2 * t, t]),
        ("West", [-half_x - t / 2, 0], [t, size[2]]),
        ("East", [half_x + t / 2, 0], [t, size[2]]),
    ]
    walls = []
    for name, (dx, dz), (sx, sz) in sides:
        box = round3([sx, EDGE_HEIGHT, sz])
        walls.append(obj(name, round3([centre[0] + dx, 0, centre[2] + dz]), layer=LAYER_OBSTACLE,
                         components=[
            comp("BoxCollider", size=box, center=[0, EDGE_HEIGHT / 2, 0]),
            comp("MeshRenderer", shape="Box", size=box, offset=[0, EDGE_HEIGHT / 2, 0],
                 color=EDGE_COLOUR)]))
    return obj("Edge", children=walls)
