/*
 * Draws a random arc for one dropped piece and hands the flight to ParaMoveScript, together with
 * the caller's arrival callback.
 */
#include "game/resources/DropFlight.h"

#include "game/pooling/ParaMoveScript.h"

#include "platform/core/Engine.h"

namespace game {

namespace {
// Random arc of a flight: sideways and depth offsets, and height, in metres.
constexpr float kSidewaysRange = 2.f;
constexpr float kHeightMin = 3.f;
constexpr float kHeightMax = 5.f;
} // namespace

void FlyDroppedPiece(platform::Transform& piece, platform::Transform& target, float time,
                     std::function<void()> onComplete) {
    platform::Random& random = piece.object().engine().random();
    // Three separate statements fix the order of the draws. Written as call arguments, their
    // evaluation order would be unspecified, and the same random sequence could give different
    // arcs.
    const float width = random.Range(-kSidewaysRange, kSidewaysRange);
    const float height = random.Range(kHeightMin, kHeightMax);
    const float depth = random.Range(-kSidewaysRange, kSidewaysRange);
    ParaMoveScript::ParaMove(piece, target, time, std::move(onComplete), width, height, depth,
                             false);
}

} // namespace game
