#pragma once
// TutorialZone: a patch of resources the player must clear. Activating it fills
// its ground marker, outlines its resources and keeps the guiding arrow on the
// nearest resource left; disabling it stops that, hides the arrow and fades
// the marker.
//
// The arrow routine, every 0.2 s while the zone is active: when the resource it
// points at is gone (or switched off), it takes the remaining resource nearest
// to the player (a resource replaces the best so far only when strictly nearer,
// so the first in list order wins ties) and points the arrow 2 m above it; when
// none is left, the routine ends and the arrow stays where it was until the
// zone is disabled.
//
// A zone has no per-frame callback: it costs nothing between its routine's steps.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace platform {
class Image;
}

namespace game {

class ResourceDamageable;

class TutorialZone : public platform::Component {
public:
    using Resources = std::vector<platform::Handle<ResourceDamageable>>;

    // --- Designer fields.
    // The zone's resources; an entry reads empty once its resource is broken.
    // Entries are never removed.
    Resources resourceDamageables;
    platform::Handle<platform::Image> imageSlider; // the ground marker, shown by its fill

    // --- Run-time state.
    platform::Handle<platform::SceneObject> currentTarget; // the resource the arrow points at

    // --- Operations.
    // Fills the marker over 1 s; unless the zone is already clear, outlines
    // every resource left and starts the arrow routine.
    void ActivateZone();
    // Stops the arrow routine, hides the arrow, fades the marker out over 0.2 s.
    void DisableZone();

    // True when no entry of the list still exists (an empty list counts as clear).
    bool ZoneCompleted() const { return ZoneCleared(resourceDamageables); }
    // The list itself, not a copy.
    const Resources& ResourceDamageables() const { return resourceDamageables; }

    // Whether none of `resources` still exists.
    static bool ZoneCleared(const Resources& resources);

private:
    platform::Routine PointAtNearest();
};

} // namespace game
