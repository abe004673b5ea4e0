#pragma once
// HouseNPCManager: the town's houses as destinations for its townspeople, and
// the alarm clock of those asleep.
//
// GetNPCHouse picks a house to visit uniformly at random, with the engine's
// random numbers, among the built houses other than the asker's home.
//
// Townspeople waiting out a timer sleep (Component::SetSleeping) and are
// queued here with the time their timer ends; the manager's frame callback
// runs after theirs (execution order) and steps every one that is due, in
// time order, in that same frame. While the manager is not live nobody is
// woken by it: switching it off wakes every queued townsperson, and
// townspeople do not sleep without a live manager.

#include "game/town/HouseNPc.h"
#include "game/town/NpcWakeQueue.h"

#include "framework/GameSystem.h"

#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace game {

class CityNPCStateMachine;

class HouseNPCManager : public Corvane::GameSystemOf<HouseNPCManager> {
public:
    // After ordinary components, so a townsperson woken here has had its own
    // turn of the frame already and is stepped once.
    static constexpr int kExecutionOrder = 100;

    // --- Designer field: every house of the scene, built or not.
    std::vector<platform::Handle<HouseNPc>> houseNPCs;

    // A built house other than `currentHouse` (in array order, one chosen
    // uniformly), or nullptr when there is none.
    HouseNPc* GetNPCHouse(const HouseNPc* currentHouse);

    // Steps `npc` in the first frame in which game time reaches `time`, unless
    // it took a ticket other than `ticket` meanwhile.
    void WakeAt(CityNPCStateMachine& npc, double time, std::uint64_t ticket);
    std::size_t sleepers() const { return wakes_.size(); }

    void OnInit() override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<HouseNPc*> candidates_; // scratch of GetNPCHouse, sized at wake-up
    NpcWakeQueue wakes_;
};

} // namespace game
