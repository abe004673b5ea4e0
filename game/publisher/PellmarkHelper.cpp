/*
 * Passes game events and ad requests on to the publisher's SDK. Events have their names converted
 * and logged by DataCreator, then go out through Progression or CustomEvent. Ad requests run
 * through Begin, which checks and reports availability, then through the pacing tests, and finally
 * to the SDK with a callback built by Finish. Event data only views texts held by the helper, so
 * it must be used before the next event is built. Both kinds of ad share interTime, which ties
 * their pacing together.
 */
#include "game/publisher/PellmarkHelper.h"

#include "game/publisher/NameConversion.h"
#include "game/publisher/RecordingPublisherSdk.h"

#include "framework/InstanceRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PreferenceStore.h"

#include <climits>
#include <cmath>

namespace game {

namespace {

constexpr const char* kRewarded = "rewarded";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kLogHeader = "=== PellmarkSDK: ";

// Whole seconds for the SDK, halves to even; a value no int holds is clamped.
int WholeSeconds(float seconds) {
    // NaN would pass both clamps below, as its comparisons are false, and converting it to int is
    // undefined.
    if (std::isnan(seconds)) return 0;
    const double whole = platform::math::RoundHalfToEven(seconds);
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    // In range, 2.5 gives 2 and 3.5 gives 4.
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

// The placement the SDK gets: each parameter appended as "_" + key + value.
std::string PlacementWithParams(std::string placement, const std::array<OptionalPair, 3>& params) {
    // Placement "shop" with key "level" and value 3 becomes "shop_level3"; a null value adds the
    // key alone.
    for (const OptionalPair& pair : params)
        if (pair) {
            placement += '_';
            placement += pair->key;
            placement += pair->text();
        }
    return placement;
}

} // namespace

// A request's own copy of its details. The helper's public fields hold just the latest request,
// and another one may overwrite them before the SDK finishes this ad.
struct PellmarkHelper::Request {
    std::string type;
    std::string placement;
    AdCompleted completed;
    Params params;
};

PellmarkHelper::PellmarkHelper() {
    // Room for the usual names up front; a longer one grows its text once.
    eventName_.reserve(kNameRoom);
    for (std::string& text : pairNames_)
        text.reserve(kNameRoom);
}
PellmarkHelper::~PellmarkHelper() = default;

// Looks in the registry first, then in the scene, and creates an object last. Whatever is found or
// made is registered, so later calls stop at the first step and don't initialise analytics again.
PellmarkHelper& PellmarkHelper::Instance(platform::Engine& engine) {
    auto& registry = Corvane::InstanceRegistry::Of(engine);
    if (PellmarkHelper* known = registry.Get<PellmarkHelper>()) return *known;
    PellmarkHelper* helper =
        engine.scene().FindComponent<PellmarkHelper>(platform::FindMode::IncludeInactive);
    if (!helper) helper = &engine.scene().CreateObject(kObjectName).AddComponent<PellmarkHelper>();
    registry.Set(helper);
    helper->sdk().InitializeAnalyticsService();
    return *helper;
}

// Finds the SDK on first use and keeps the pointer, so a service registered after that is not
// picked up. The fallback is owned by the helper and gets an empty path, which keeps its calls out
// of any file.
PublisherSdk& PellmarkHelper::sdk() {
    if (!sdk_) sdk_ = engine().GetService<PublisherSdk>();
    if (!sdk_) {
        ownSdk_ = std::make_unique<RecordingPublisherSdk>(engine(), std::filesystem::path());
        sdk_ = ownSdk_.get();
    }
    return *sdk_;
}

float PellmarkHelper::Now() const {
    return static_cast<float>(engine().time().time);
}

void PellmarkHelper::Start() {
    sdk().SetInterstitialDelay(WholeSeconds(InterstitialCD));
    const auto* store = engine().GetService<platform::PreferenceStore>();
    // Just a stored 1 means on; any other number turns ads off. This replaces the value the field
    // had before Start.
    ads = (store ? store->GetInt(kAdsKey, 1) : 1) == 1;
    if (ads) sdk().ShowBanner();
    sdk().SubscribeToImpressions();
}

// --- Events -----------------------------------------------------------------

SdkEventData PellmarkHelper::DataCreator(std::string_view eventName, const OptionalPair& data1,
                                         const OptionalPair& data2, const OptionalPair& data3) {
    SdkEventData data;
    logText_.clear();
    fmt::format_to(std::back_inserter(logText_), "{}{}", kLogHeader, eventName);
    // Moves two texts per pair present, so three pairs fill the six slots exactly and no two share
    // a text that the data views.
    std::size_t next = 0;
    for (const OptionalPair* pair : {&data1, &data2, &data3}) {
        if (!*pair) continue;
        std::string& key = pairNames_[next++];
        std::string& value = pairNames_[next++];
        ToSdkName((*pair)->key, key);
        ToSdkName((*pair)->text(), value);
        fmt::format_to(std::back_inserter(logText_), "\n{} = {}", key, value);
        data.Add(key, value);
    }
    if (eventsLog) engine().log().Info(std::string_view(logText_.data(), logText_.size()));
    return data;
}

// The shared path of the three progression events; `report` picks the SDK method to call. The data
// is built and logged first, so an event without a level still shows up in the log.
void PellmarkHelper::Progression(const char* eventName,
                                 void (PublisherSdk::*report)(const SdkLevel&, const SdkEventData&),
                                 const OptionalPair& data1, const OptionalPair& data2,
                                 const OptionalPair& data3) {
    const SdkEventData data = DataCreator(eventName, data1, data2, data3);
    if (!levelEvent) {
        engine().log().Error("PellmarkHelper: {} before any level start; not reported", eventName);
        return;
    }
    (sdk().*report)(*levelEvent, data);
}

void PellmarkHelper::LevelStart(int level, const OptionalPair& data1, const OptionalPair& data2,
                                const OptionalPair& data3) {
    // Set before Progression runs, since that refuses to report without a level. It stays set
    // after the level ends, until the next start replaces it.
    levelEvent = sdk().Level(level);
    Progression("progression_start", &PublisherSdk::ProgressionStart, data1, data2, data3);
}

void PellmarkHelper::LevelComplete(const OptionalPair& data1, const OptionalPair& data2,
                                   const OptionalPair& data3) {
    Progression("progression_complete", &PublisherSdk::ProgressionComplete, data1, data2, data3);
}

void PellmarkHelper::LevelFailed(const OptionalPair& data1, const OptionalPair& data2,
                                 const OptionalPair& data3) {
    Progression("progression_failed", &PublisherSdk::ProgressionFailed, data1, data2, data3);
}

void PellmarkHelper::CustomEvent(std::string_view eventName, const OptionalPair& data1,
                                 const OptionalPair& data2, const OptionalPair& data3) {
    // Converted into its own member, which DataCreator leaves alone, so the name stays valid
    // through the SDK call below.
    ToSdkName(eventName, eventName_);
    const SdkEventData data = DataCreator(eventName_, data1, data2, data3);
    // The pointer is to a local, good for the length of this call.
    sdk().CustomEvent(eventName_, data1 ? &data : nullptr);
}

// --- Ads --------------------------------------------------------------------

bool PellmarkHelper::RewardAvailable() {
    // The comparison is strict: even with RewardedCD at 0, a second request at the same game time
    // as the last rewarded ad is refused.
    return sdk().IsRewardedAvailable() && RewardedCD < Now() - rewardTime;
}

// With both limits at 60 and interTime at 0, a request at t = 60 is refused and one at t = 61
// passes. After an ad at t = 100, the next must wait until t is past 160.
bool PellmarkHelper::InterAvailable() {
    const float t = Now();
    return sdk().IsInterstitialAvailable() && InterstitialCD < t - interTime &&
           t > firstInterstitial;
}

// Stores the request in the public fields, then copies those into the Request it returns. Both
// kinds of ad ask about a rewarded video here, and the answer decides later whether either may
// start.
PellmarkHelper::Request PellmarkHelper::Begin(const char* type, std::string placement,
                                              AdCompleted completed, const Params& params) {
    Type = type;
    Placement = std::move(placement);
    Completed = std::move(completed);
    internet = sdk().InternetReachable();
    available = sdk().IsRewardedAvailable();
    Request request{Type, Placement, Completed, params};
    ReportAd(request, "video_ads_available", available ? "available" : "not_available");
    return request;
}

void PellmarkHelper::ReportAd(const Request& request, const char* eventName, const char* result) {
    // Four fixed entries and up to three parameters make at most seven, within the capacity of
    // eight. Parameters go in with their keys as given, not converted, and one named like a fixed
    // entry replaces its value.
    SdkEventData data;
    data.Add("ad_type", request.type);
    data.Add("result", result);
    data.Add("placement", request.placement);
    data.Add("connection", internet ? "true" : "false");
    for (const OptionalPair& pair : request.params)
        if (pair) data.Add(pair->key, pair->text());
    sdk().AdReport(eventName, data);
}

// The returned callback owns the request, so it doesn't depend on the fields a newer request may
// have changed.
AdFinished PellmarkHelper::Finish(Request request) {
    // The SDK may finish after this helper's scene is gone: then nobody is told.
    return [self = handleAs<PellmarkHelper>(), request = std::move(request)](bool watched) {
        if (!self) return;
        // Reported before the game's callback runs, so a request started inside that callback is
        // reported after this one.
        self->ReportAd(request, "video_ads_watch", watched ? "watched" : "skipped");
        if (request.completed) request.completed(watched);
    };
}

void PellmarkHelper::Reward(std::string placement, AdCompleted completed,
                            const OptionalPair& param1, const OptionalPair& param2,
                            const OptionalPair& param3) {
    Request request =
        Begin(kRewarded, std::move(placement), std::move(completed), {param1, param2, param3});
    // A refusal still sends two reports, the availability from Begin and this one, but leaves the
    // pacing times untouched.
    if (!RewardAvailable() || !available) {
        ReportAd(request, "video_ads_started", "not_start");
        return;
    }
    const float t = Now();
    // Both times are taken when the ad is started, not when it is finished, so time spent watching
    // counts towards the waits if the game clock runs on.
    rewardTime = t;
    interTime = t;
    ReportAd(request, "video_ads_started", "start");
    // Built before the SDK call because the request is moved into Finish there, and its placement
    // could already be gone.
    const std::string shown = PlacementWithParams(request.placement, request.params);
    sdk().ShowRewarded(shown, Finish(std::move(request)));
}

void PellmarkHelper::Interstitial(std::string placement, AdCompleted completed,
                                  const OptionalPair& param1, const OptionalPair& param2,
                                  const OptionalPair& param3) {
    Request request =
        Begin(kInterstitial, std::move(placement), std::move(completed), {param1, param2, param3});
    // Also refused when no rewarded video was available at the check.
    if (!ads || !InterAvailable() || !inters || !available) {
        ReportAd(request, "video_ads_started", "not_start");
        return;
    }
    // rewardTime is left alone, so an interstitial does not delay the next rewarded ad.
    interTime = Now();
    ReportAd(request, "video_ads_started", "start");
    const std::string shown = PlacementWithParams(request.placement, request.params);
    sdk().ShowInterstitial(shown, Finish(std::move(request)));
}

// Takes effect for the next Interstitial call; rewarded ads don't look at this switch. Without a
// preference store the choice lasts only as long as this helper.
void PellmarkHelper::Ads(bool status) {
    ads = status;
    if (auto* store = engine().GetService<platform::PreferenceStore>())
        static_cast<void>(store->SetInt(kAdsKey, status ? 1 : 0)); // a failure is logged there
    if (status)
        sdk().ShowBanner();
    else
        sdk().HideBanner();
}

} // namespace game
