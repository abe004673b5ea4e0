#pragma once
// ExchangerTrigger: on the exchanger's trigger volume, it makes swaps while
// anything is inside, faster and faster:
//
//   enter (any collider)  running; the interval starts at `startTimer` and the
//                         count-down at 0
//   exit (any collider)   idle
//   frame while running   count-down below 0: swap, the count-down restarts at
//                         the interval, and the interval shrinks by
//                         `reduceTimer` x the frame time; otherwise the frame
//                         time is counted down
//
// So the first swap comes on the second frame inside, the next `startTimer`
// later, and each interval after that is shorter. The interval has no lower
// bound: once it is shorter than a frame a swap comes every other frame, once
// it is below 0 one every frame. Which colliders reach the volume is the
// scene's collision layers' business.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class Exchanger;

class ExchangerTrigger : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<Exchanger> exchanger;
    float startTimer = 0.f;  // seconds: the first interval between swaps
    float reduceTimer = 0.f; // how fast the interval shrinks (seconds per second)

    // --- Run-time state.
    float currentReduceValue = 0.f; // seconds: the current interval
    float currentTimer = 0.f;       // seconds: the count-down to the next swap
    bool isTriggerEnable = false;   // something is inside

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;
};

} // namespace game
