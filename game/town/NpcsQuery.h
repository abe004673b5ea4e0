#pragma once
// What the program's driver asks of the townspeople: every townsperson of the
// scene (switched off ones too), in scene order:
//     [{"path", "state", "home", "target", "shown", "asleep", "position"}, ...]
// `state`: the field name of its current state ("homeState", "visitState",
// "helperMoveBackHouse", "helperMoveToTargetHouse", "helperMoveToFreeState",
// "happyAnimation", "nearHouseAnimation_1" to "_3"; null when it never woke or
// lacks its animator or agent); `home`, `target`: the paths of its home house
// and of the house it is about to visit (null for none); `shown`: its model is
// active in the scene; `asleep`: it waits for a timer at no per-frame cost;
// `position`: its world position [x, y, z].

#include "platform/scene/FieldContext.h"

namespace platform {
class Engine;
}

namespace game {

platform::Json NpcsJson(platform::Engine& engine);

} // namespace game
