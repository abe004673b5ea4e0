/*
 * Turns the player's touch on a lying stack into money, a flight and a return to the pool.
 * OnTriggerEnter credits the counters straight away, so the amount never depends on the flight,
 * and then starts the arc and a delayed call of equal length. That call runs Collected, which
 * makes the stack collectable again and hands it back.
 */
#include "game/economy/DroppedMoney.h"

#include "game/character/CharacterControllerSystem.h"
#include "game/character/CharacterTrigger.h"
#include "game/pooling/ParaMoveScript.h"
#include "game/resources/ResourceController.h"
#include "game/resources/RunData.h"
#include "game/resources/UIMoneySpawner.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {
// The arc to the player: sideways and depth offsets within ±2, height 3 to 5.
constexpr float kArcSide = 2.f;
constexpr float kArcLow = 3.f;
constexpr float kArcHigh = 5.f;
// Where the floating number shows, from the stack.
const platform::Vec3 kNumberOffset(2.f, 0.f, 2.f);

// Prefers the system the touching character refers to and falls back on the shared one in
// GameData; null when neither gives a system or the system has no body.
platform::Rigidbody* PlayerBody(const CharacterTrigger& character, Corvane::GameData* data) {
    CharacterControllerSystem* system = character.characterControllerSystem.get();
    if (!system && data) system = data->characterControllerSystem.get();
    return system ? system->rigidbody.get() : nullptr;
}
} // namespace

void DroppedMoney::Initialize() {
    MonoPooled::Initialize();
    transform().SetLocalScale(platform::Vec3(1.f));
}

void DroppedMoney::OnTriggerEnter(platform::Collider& other) {
    if (taked) return;
    const CharacterTrigger* character = other.object().GetComponent<CharacterTrigger>();
    if (!character) return;
    // Set before the credit and kept through the flight, so a further touch on the way is turned
    // back above.
    taked = true;

    Corvane::GameData* data = RunData(engine());
    // The one credit for this stack.
    if (ResourceController* counters = data ? data->ResourceController.get() : nullptr)
        counters->AddNewResource(Corvane::ResourceType::Money, money);

    platform::Random& random = engine().random();
    const float time = random.Range(timer_1, timer_2);
    const float width = random.Range(-kArcSide, kArcSide);
    const float height = random.Range(kArcLow, kArcHigh);
    const float depth = random.Range(-kArcSide, kArcSide);
    if (platform::Rigidbody* body = PlayerBody(*character, data))
        ParaMoveScript::ParaMove(transform(), body->transform(), time, {}, width, height, depth,
                                 false);
    // The delay equals the flight time, so a 0.6 s arc goes back to the pool after 0.6 s. With no
    // tween service it goes back at once.
    if (auto* tweens = engine().GetService<platform::TweenService>())
        tweens->DelayedCall(time, [this] { Collected(); }).BindTo(object());
    else
        Collected();

    if (UIMoneySpawner* numbers = data ? data->ResourceUISpawner.get() : nullptr)
        numbers->SpawnNewUIObject(money, transform().position() + kNumberOffset);
}

void DroppedMoney::Collected() {
    // Cleared before the return, otherwise the stack would ignore the player the next time it is
    // pulled.
    taked = false;
    ReturnToPool();
}

} // namespace game
