#pragma once
// The framework callbacks a system can receive, in their canonical order.
//
// clang-format off
//   OnGameStart    once, when the game starts (before any state is entered)
//   OnStateEnter   each time the system's own state is entered
//   OnInit         once, the first time a state that includes it is entered,
//                  before OnStateEnter
//   OnUpdate       every frame while a state that includes it is current
//   OnLateUpdate   every frame after all frame updates, same condition
//   OnFixedUpdate  every physics step, same condition
//   OnCustomTick   never called by the framework
//   OnStateExit    each time the system's own state is left
//   OnGameEnd      once, when the game ends (scene restart)
// clang-format on

#include <cstdint>

namespace Corvane {

enum class SystemCallback : std::uint8_t {
    OnGameStart,
    OnStateEnter,
    OnInit,
    OnUpdate,
    OnLateUpdate,
    OnFixedUpdate,
    OnCustomTick,
    OnStateExit,
    OnGameEnd,
};
inline constexpr int kSystemCallbackCount = 9;

constexpr std::uint16_t CallbackBit(SystemCallback c) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(c));
}

class IGameSystem {
public:
    virtual ~IGameSystem() = default;

    virtual void OnGameStart() = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnInit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnCustomTick() = 0;
    virtual void OnStateExit() = 0;
    virtual void OnGameEnd() = 0;
};

} // namespace Corvane
