#pragma once
// AdAvailability: the outside world the SDK substitute answers from, set in the
// scene. Whether the ad network has a rewarded video and an interstitial ready,
// how a shown ad ends, and whether the device reaches the internet. The
// substitute reads the first live one of the scene each time it is asked; a
// scene without one gets the values below.

#include "platform/core/Component.h"

namespace game {

struct AdValues {
    bool rewardedAvailable = false;     // a rewarded video is ready to show
    bool interstitialAvailable = false; // an interstitial is ready to show
    bool watched = true;                // a shown ad is watched to the end (false: skipped)
    bool internetReachable = true;      // the device reports some internet reachability
};

// The designer fields are those of AdValues.
class AdAvailability : public platform::Component, public AdValues {};

} // namespace game
