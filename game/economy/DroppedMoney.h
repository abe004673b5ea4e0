#pragma once
// DroppedMoney: a stack of money lying on the ground, pooled, on a trigger
// volume. The player's touch credits its amount once, shows the amount as a
// floating number, and sends the stack flying to the player; after the flight
// it goes back to its pool. Anything else that touches it leaves it lying.

#include "game/pooling/MonoPooled.h"

#include <cstdint>

namespace game {

class DroppedMoney : public MonoPooled {
public:
    // --- Designer fields.
    float timer_1 = 0.f; // shortest flight to the player, seconds
    float timer_2 = 0.f; // longest flight, seconds

    // --- Run-time state.
    std::int32_t money = 0; // the stack's amount
    bool taked = false;     // touched by the player and on its way

    void InitializeMoney(std::int32_t moneyAmount) { money = moneyAmount; }
    // Activates the stack at full size (a flight may have left it scaled).
    void Initialize() override;

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void Collected();
};

} // namespace game
