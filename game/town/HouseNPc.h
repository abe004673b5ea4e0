#pragma once
// HouseNPc: a house of the town as its townspeople see it. A house counts as
// built while its object is active in the scene (buying its zone switches it
// on), and only built houses are visited. Visitors walk to its door point.
//
// No per-frame callbacks: a house costs nothing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class HouseNPc : public platform::Component {
public:
    // --- Designer field.
    // The door point, on the walkable ground in front of the house, where
    // visitors and the house's own townspeople stop before going in.
    platform::Handle<platform::SceneObject> TargetHouse;

    bool IsBuilt() const { return object().activeInHierarchy(); }
};

} // namespace game
