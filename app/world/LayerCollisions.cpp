#include "app/world/LayerCollisions.h"

#include "platform/core/Assert.h"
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
    for (const LayerPair& pair : pairs) {
        PLATFORM_ASSERT(pair.a >= 0 && pair.a < 32 && pair.b >= 0 && pair.b < 32,
                        "LayerCollisions: a layer is outside 0-31");
        matrix.Set(pair.a, pair.b, pair.collide);
    }
    physics_->SetLayerMatrix(matrix);
}

void LayerCollisions::OnDestroy() {
    if (physics_) physics_->SetLayerMatrix(before_);
}

} // namespace app
