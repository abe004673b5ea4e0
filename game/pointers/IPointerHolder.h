#pragma once
// IPointerHolder: a component that may hold one edge-of-screen icon at a time
// (a container, a car). The PointerManager counts them at load to size its pool
// of icons, so that icons come and go later without making new copies.

namespace game {

class IPointerHolder {
public:
    virtual ~IPointerHolder() = default;
};

} // namespace game
