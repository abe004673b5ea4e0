#include "game/town/HouseNPCManager.h"

#include "game/town/CityNPCStateMachine.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <vector>

namespace game {

namespace {
constexpr std::size_t kWaitsPerTownsperson = 4;
} // namespace

void HouseNPCManager::Awake() {
    candidates_.reserve(houseNPCs.size());
    // Every townsperson of the scene, switched on or not yet, waits here at
    // times; a wait cut short leaves its entry behind until it is due, so a few
    // entries each.
    std::vector<CityNPCStateMachine*> townspeople;
    scene().FindComponents(townspeople, platform::FindMode::IncludeInactive);
    wakes_.Reserve(townspeople.size() * kWaitsPerTownsperson);
}

void HouseNPCManager::OnInit() {
    game->HouseNPCManager = handleAs<HouseNPCManager>();
}

HouseNPc* HouseNPCManager::GetNPCHouse(const HouseNPc* currentHouse) {
    candidates_.clear();
    for (const auto& handle : houseNPCs) {
        HouseNPc* house = handle.get();
        if (house && house != currentHouse && house->IsBuilt()) candidates_.push_back(house);
    }
    if (candidates_.empty()) return nullptr;
    const int pick = engine().random().Range(0, static_cast<int>(candidates_.size()));
    return candidates_[static_cast<std::size_t>(pick)];
}

void HouseNPCManager::WakeAt(CityNPCStateMachine& npc, double time, std::uint64_t ticket) {
    wakes_.Push(npc, time, ticket);
}

void HouseNPCManager::Update() {
    if (wakes_.empty()) return;
    wakes_.WakeDue(engine().time().time, [](const NpcWakeQueue::Entry& e) {
        if (CityNPCStateMachine* npc = e.npc.get()) npc->WakeUp(e.ticket);
    });
}

void HouseNPCManager::OnDisable() {
    wakes_.WakeAll([](const NpcWakeQueue::Entry& e) {
        if (CityNPCStateMachine* npc = e.npc.get()) npc->WakeUp(e.ticket, /*step*/ false);
    });
}

} // namespace game
