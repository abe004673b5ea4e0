#pragma once
// DroppedResource: a counted piece. It flies on an arc to where it is counted
// and, on arrival, credits the player (or the helper whose hit dropped it) and
// goes back to its pool.

#include "game/pooling/MonoPooled.h"
#include "game/resources/IHelperStack.h"

#include "framework/ResourceTypes.h"

#include <cstdint>

namespace game {

class DroppedResource : public MonoPooled {
public:
    // --- Designer fields.
    float timer_1 = 0.f; // shortest flight, seconds
    float timer_2 = 0.f; // longest flight, seconds

    // --- What it carries.
    Corvane::ResourceType addResourceType = Corvane::ResourceType::Wood;
    std::int32_t addResource = 0;

    // Starts the flight to `endPosition`; on arrival the player is credited.
    void AddResource(Corvane::ResourceType resourceType, std::int32_t amount,
                     platform::Transform& endPosition);
    // The same; on arrival the amount goes onto the helper's stack.
    void AddResource(Corvane::ResourceType resourceType, std::int32_t amount,
                     platform::Transform& endPosition, IHelperStack& helperStateMachine);

    // Credits the player's counter, then goes back to the pool.
    void Finish();
    // Goes back to the pool and puts the amount on the helper's stack.
    void ToHelper(IHelperStack& helperStateMachine);

private:
    void Fly(platform::Transform& endPosition);
    void Arrive();

    platform::Handle<IHelperStack> helper_; // the helper it flies to, if any
    bool toHelper_ = false;
};

} // namespace game
