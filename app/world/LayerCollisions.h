#pragma once
// LayerCollisions: the scene's layer matrix. Every pair listed is set in the
// physics world when the component wakes; the pairs not listed keep touching.
// The world's matrix from before is put back when the component goes, so the
// next scene starts from it.

#include "platform/core/Component.h"
#include "platform/physics/LayerMatrix.h"

#include <vector>

namespace platform {
class PhysicsWorld;
}

namespace app {

// One entry of the matrix: whether objects on layers a and b (0-31) touch.
struct LayerPair {
    int a = 0;
    int b = 0;
    bool collide = true;
};

class LayerCollisions : public platform::Component {
public:
    // --- Designer field.
    std::vector<LayerPair> pairs;

    void Awake() override;
    void OnDestroy() override;

private:
    platform::PhysicsWorld* physics_ = nullptr;
    platform::LayerMatrix before_;
};

} // namespace app
