/*
 * Times the exchanger's swaps by a count-down that runs while the volume is occupied and restarts
 * from a shrinking interval.
 */
#include "game/economy/ExchangerTrigger.h"

#include "game/economy/Exchanger.h"

#include "platform/core/Engine.h"

namespace game {

void ExchangerTrigger::OnTriggerEnter(platform::Collider&) {
    isTriggerEnable = true;
    currentReduceValue = startTimer;
    currentTimer = 0.f;
}

void ExchangerTrigger::OnTriggerExit(platform::Collider&) {
    isTriggerEnable = false;
}

void ExchangerTrigger::Update() {
    if (!isTriggerEnable) return;
    const float dt = engine().time().deltaTime;
    if (currentTimer < 0.f) {
        // Restarts before shrinking: from 1 s, with reduceTimer 0.5 and a 0.02 s frame, this wait
        // is 1 s and the next 0.99 s.
        currentTimer = currentReduceValue;
        currentReduceValue -= reduceTimer * dt;
        if (Exchanger* target = exchanger.get()) target->SwapResource();
    } else {
        currentTimer -= dt;
    }
}

} // namespace game
