#pragma once
// PublisherSdk: what the game asks of the publisher's analytics and advertising
// SDK and of the analytics service initialised beside it. These are outside
// components; the game reaches them only through this interface, an engine
// service (they live for the process, not for a scene). The program installs
// RecordingPublisherSdk, which stands in for both; a real SDK can be put behind
// the same calls.
//
// All calls come from the main thread. A show call may finish at once or later;
// `finished` runs exactly once, on the main thread, with true when the ad was
// watched to the end.

#include "game/publisher/EventData.h"

#include "platform/core/EngineService.h"

#include <functional>
#include <string_view>

namespace game {

// The SDK's level object: what progression reports are made on.
struct SdkLevel {
    int level = 0;
};

using AdFinished = std::function<void(bool watched)>;

class PublisherSdk : public platform::EngineService {
public:
    // --- Analytics.
    virtual SdkLevel Level(int level) { return SdkLevel{level}; }
    virtual void ProgressionStart(const SdkLevel& level, const SdkEventData& data) = 0;
    virtual void ProgressionComplete(const SdkLevel& level, const SdkEventData& data) = 0;
    virtual void ProgressionFailed(const SdkLevel& level, const SdkEventData& data) = 0;
    // `data` null: the event is reported by its name alone.
    virtual void CustomEvent(std::string_view name, const SdkEventData* data) = 0;

    // --- Advertising.
    virtual void SetInterstitialDelay(int seconds) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowRewarded(std::string_view placement, AdFinished finished) = 0;
    virtual void ShowInterstitial(std::string_view placement, AdFinished finished) = 0;

    // --- The analytics service.
    virtual void InitializeAnalyticsService() = 0;
    virtual void SubscribeToImpressions() = 0;
    // The game's own reports of each step of an ad request ("video_ads_available",
    // "video_ads_started", "video_ads_watch").
    virtual void AdReport(std::string_view eventName, const SdkEventData& data) = 0;

    // --- The device, as the SDK's side of the engine sees it: some internet
    // reachability (by any network).
    virtual bool InternetReachable() = 0;
};

} // namespace game
