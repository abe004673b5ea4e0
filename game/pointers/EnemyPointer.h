#pragma once
// EnemyPointer: a marker component with no fields and no behaviour; scenes may
// carry it, and nothing refers to it.

#include "platform/core/Component.h"

namespace game {

class EnemyPointer : public platform::Component {};

} // namespace game
