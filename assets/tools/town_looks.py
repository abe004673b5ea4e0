"""How the town is drawn: which of its scenery stands still, so the renderer
places it once and draws it batched, and the soft shadows under its resources.
make_town.py passes its finished objects and templates through here.

Scenery is static when it stays where it is once shown: the ground, the
street, everything under a plot (pads, plots, walls and roofs; a bought
building growing in is moved while it grows, which only rebuilds the batch
for those frames), the containers' crates and the market. Resources are not:
their models shake at every hit. What the player, helpers, cars and
townspeople draw moves every frame.
"""

# Roots of the scene whose render components are all static scenery.
STATIC_ROOTS = ("Ground", "Street", "Town", "Containers", "Market")
RENDERERS = ("MeshRenderer", "ModelRenderer")

# Ground shadows under the resources: radius (metres) and strength, per kind.
RESOURCE_SHADOWS = {"Tree": (0.95, 0.35), "Stone": (0.85, 0.35), "WheatField": (0.9, 0.25)}


def mark_static(objects):
    """Marks the render components under STATIC_ROOTS static; returns `objects`."""
    def walk(o):
        for c in o.get("components", []):
            if c["type"] in RENDERERS:
                c.setdefault("fields", {})["static"] = True
        for child in o.get("children", []):
            walk(child)

    for o in objects:
        if o["name"] in STATIC_ROOTS:
            walk(o)
    return objects


def resource_shadow(kind, template):
    """Adds the kind's ground shadow to a resource template. The resource's root
    stands still, so its shadow is static too."""
    radius, strength = RESOURCE_SHADOWS[kind]
    template["object"]["components"].append(
        {"type": "BlobShadow", "fields": {"radius": radius, "strength": strength,
                                          "static": True}})
    return template
