/*
 * Awake edits a copy of the physics world's layer matrix and installs it in one call; OnDestroy
 * reinstalls the matrix saved beforehand.
 */
#include "app/world/LayerCollisions.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

void LayerCollisions::Awake() {
    physics_ = engine().GetService<platform::PhysicsWorld>();
    if (!physics_) {
        engine().log().Error("LayerCollisions: no physics world to set the layer matrix of");
        return;
    }
    before_ = physics_->layerMatrix();
    platform::LayerMatrix matrix = before_;
    // Entries apply in list order, so if the same pair is listed twice the later one wins.
    for (const LayerPair& pair : pairs) {
        // The pairs come from the scene file: a layer out of range is reported, not fatal.
        if (pair.a < 0 || pair.a > 31 || pair.b < 0 || pair.b > 31) {
            engine().log().Error(
                "LayerCollisions on \"{}\": layers {} and {} are not both in 0-31; "
                "the pair is left out",
                object().Path(), pair.a, pair.b);
            continue;
        }
        matrix.Set(pair.a, pair.b, pair.collide);
    }
    physics_->SetLayerMatrix(matrix);
}

void LayerCollisions::OnDestroy() {
    // Without a physics world Awake saved no matrix, so there is nothing to restore.
    if (physics_) physics_->SetLayerMatrix(before_);
}

} // namespace app
