#include "game/pooling/ParaFlight.h"

#include "game/pooling/Parabola.h"

namespace game {

void ParaFlight::Apply(float value) {
    t = value;
    // The end is read anew every step, so the flight lands on a moving target.
    if (platform::SceneObject* o = target.get()) end = o->transform().position();
    transform().SetPosition(Parabola(start, end, width, height, depth, t));
}

void ParaFlight::Complete() {
    // Taken out first: the completion may start the next flight of this object.
    std::function<void()> done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done();
    Apply(t);
}

} // namespace game
