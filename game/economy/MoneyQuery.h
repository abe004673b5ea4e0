#pragma once
// What the program's driver asks of the money generators: every generator of
// the scene (those of unbuilt houses too), in scene order:
//     [{"path", "running", "fill", "stacks", "lying"}, ...]
// `running`: the generator is live (its house is built); `fill`: the ring's
// fill, 0-1 (null without a ring); `stacks`: its stacks that are out of the pool
// (what the five-stack cap counts); `lying`: those of them still on the ground,
// not yet touched.

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json MoneyJson(platform::Engine& engine);

} // namespace game
