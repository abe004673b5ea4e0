#pragma once
// PellmarkHelper: the one bridge from the game to the publisher's SDK. It turns
// the game's events into analytics calls with names in the SDK's style (see
// NameConversion.h), logs what it sends, and paces the ads.
//
// Logged, when `eventsLog` is on, for every event:
//     === PellmarkSDK: <event name>
//     <key> = <value>            one line per data pair sent
//
// Ad pacing (t: game seconds since start):
//   a rewarded video when the SDK has one and RewardedCD < t - rewardTime;
//   an interstitial when ads are on, interstitials are allowed, the SDK has one,
//   InterstitialCD < t - interTime, t > firstInterstitial, and a rewarded video
//   was available at the request's check. A rewarded ad also delays the next
//   interstitial. A refused request never calls its callback.
// Each step of a request is reported to the analytics service ("video_ads_available",
// "video_ads_started", "video_ads_watch") with the kind, result, placement,
// connection and the request's parameters.
//
// Start (once): the SDK gets InterstitialCD in whole seconds (halves to even) as
// its own interstitial delay; `ads` is read from the preference "Ads" (missing:
// on) and the banner is shown when on; the analytics service is subscribed to the
// ad impressions.
//
// The SDK is the engine's PublisherSdk service; without one the helper keeps its
// own recording stand-in (memory only).

#include "game/publisher/EventData.h"
#include "game/publisher/PublisherSdk.h"

#include "platform/core/Component.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace game {

class RecordingPublisherSdk;

class PellmarkHelper : public platform::Component {
public:
    using AdCompleted = std::function<void(bool watched)>;
    static constexpr const char* kAdsKey = "Ads";                // preference: 1 ads on, 0 off
    static constexpr const char* kObjectName = "PellmarkHelper"; // the object Instance makes

    // --- Designer fields.
    bool eventsLog = true;          // log every event's data
    bool inters = true;             // interstitials allowed
    float InterstitialCD = 60.f;    // seconds after an interstitial or rewarded ad before the
                                    // next interstitial; also the SDK's own delay
    float RewardedCD = 0.f;         // seconds after a rewarded ad before the next one
    float firstInterstitial = 60.f; // seconds of play before the first interstitial
    bool ads = true;                // ads on (kept in the preference "Ads")

    // --- Run-time state.
    std::optional<SdkLevel> levelEvent; // the level of the last LevelStart
    // The most recent ad request: "rewarded" or "interstitial", its placement and callback.
    std::string Type;
    std::string Placement;
    AdCompleted Completed;
    bool internet = false;  // the device reached the internet at the last check
    bool available = false; // a rewarded video was available at the last check
    float interTime = 0.f;  // game time of the last interstitial (or rewarded ad) shown
    float rewardTime = 0.f; // game time of the last rewarded ad shown

    // The scene's helper: on first use the analytics service is initialised and
    // the scene's PellmarkHelper (inactive ones included) is taken, or a new
    // object named "PellmarkHelper" made with one.
    static PellmarkHelper& Instance(platform::Engine& engine);

    // --- Progression. LevelComplete and LevelFailed report on the level of the
    // last LevelStart (logged as an error and not reported when there was none).
    void LevelStart(int level, const OptionalPair& data1 = std::nullopt,
                    const OptionalPair& data2 = std::nullopt,
                    const OptionalPair& data3 = std::nullopt);
    void LevelComplete(const OptionalPair& data1 = std::nullopt,
                       const OptionalPair& data2 = std::nullopt,
                       const OptionalPair& data3 = std::nullopt);
    void LevelFailed(const OptionalPair& data1 = std::nullopt,
                     const OptionalPair& data2 = std::nullopt,
                     const OptionalPair& data3 = std::nullopt);

    // A named event; reported by name alone when `data1` is absent.
    void CustomEvent(std::string_view eventName, const OptionalPair& data1 = std::nullopt,
                     const OptionalPair& data2 = std::nullopt,
                     const OptionalPair& data3 = std::nullopt);

    // --- Ads. The parameters are appended to the placement the SDK gets, each as
    // "_" + key + value.
    void Reward(std::string placement, AdCompleted completed,
                const OptionalPair& param1 = std::nullopt,
                const OptionalPair& param2 = std::nullopt,
                const OptionalPair& param3 = std::nullopt);
    void Interstitial(std::string placement, AdCompleted completed,
                      const OptionalPair& param1 = std::nullopt,
                      const OptionalPair& param2 = std::nullopt,
                      const OptionalPair& param3 = std::nullopt);
    bool RewardAvailable();
    bool InterAvailable();
    // Switches ads and the banner on or off and keeps the choice.
    void Ads(bool status);

    PublisherSdk& sdk();

    PellmarkHelper();
    ~PellmarkHelper() override;
    void Start() override;

private:
    using Params = std::array<OptionalPair, 3>;
    struct Request; // what one ad request reports

    // The pairs in the SDK's style, logged; the data views the helper's texts,
    // which the next event overwrites.
    SdkEventData DataCreator(std::string_view eventName, const OptionalPair& data1,
                             const OptionalPair& data2, const OptionalPair& data3);
    void Progression(const char* eventName,
                     void (PublisherSdk::*report)(const SdkLevel&, const SdkEventData&),
                     const OptionalPair& data1, const OptionalPair& data2,
                     const OptionalPair& data3);
    // Remembers the request and runs the availability check.
    Request Begin(const char* type, std::string placement, AdCompleted completed,
                  const Params& params);
    void ReportAd(const Request& request, const char* eventName, const char* result);
    AdFinished Finish(Request request);
    float Now() const;

    // Kept from event to event, so reporting one allocates nothing: the event's
    // name and its pairs' keys and values in the SDK's style (the data sent
    // views them), and the logged text.
    static constexpr std::size_t kNameRoom = 64;
    std::string eventName_;
    std::array<std::string, 6> pairNames_;
    fmt::memory_buffer logText_;

    PublisherSdk* sdk_ = nullptr;
    std::unique_ptr<RecordingPublisherSdk> ownSdk_; // when the engine has no SDK
};

} // namespace game
