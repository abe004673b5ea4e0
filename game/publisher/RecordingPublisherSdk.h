#pragma once
// RecordingPublisherSdk: the stand-in for the publisher's SDK and the analytics
// service. It transmits nothing; it records every call it receives, keeps the
// most recent ones in memory for the driver, and appends each as one JSON line,
// flushed, to its outbox file ("analytics.jsonl" in the data directory):
//
//     {"call":"customEvent","name":"buy_first_house","level":null,"data":null,"time":12.5}
//
// `call` is one of: analyticsInitialize, impressionSubscribe, progressionStart,
// progressionComplete, progressionFailed (with `level`), customEvent (`name`;
// `data` null when reported by name alone), interstitialDelay (data.seconds),
// bannerShow, bannerHide, rewardedAvailable, interstitialAvailable (data.available:
// the answer), rewardedShow, interstitialShow (`name`: the placement;
// data.watched: how it ended), adReport (`name`: the report's event name). `time`
// is game seconds since the engine started.
//
// Ad availability, the result of a shown ad and internet reachability come from
// the scene's AdAvailability; a shown ad ends at once.

#include "game/publisher/AnalyticsOutbox.h"
#include "game/publisher/PublisherSdk.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

struct AdValues;
using CallJson = nlohmann::ordered_json;

struct SdkCall {
    std::string call;
    std::optional<std::string> name;
    std::optional<int> level;
    CallJson data; // null when the call carries none
    double time = 0.0;
};

// {"call", "name", "level", "data", "time"}, absent values as null.
CallJson ToJson(const SdkCall& call);

class RecordingPublisherSdk : public PublisherSdk {
public:
    static constexpr const char* kOutboxFileName = "analytics.jsonl";
    // How many of the latest calls stay in memory (the outbox has them all).
    static constexpr std::size_t kKeptCalls = 256;

    // `outboxFile` empty: calls are kept in memory only.
    RecordingPublisherSdk(platform::Engine& engine, std::filesystem::path outboxFile);

    // --- What was received. Calls are numbered from 0 in the order received.
    std::uint64_t callCount() const { return count_; }
    // The number of the oldest call still in memory.
    std::uint64_t firstKept() const { return count_ - kept_.size(); }
    // Call number `index`; nullptr when it was not received yet or is no longer kept.
    const SdkCall* CallAt(std::uint64_t index) const;
    const AnalyticsOutbox& outbox() const { return outbox_; }

    // --- PublisherSdk.
    void ProgressionStart(const SdkLevel& level, const SdkEventData& data) override;
    void ProgressionComplete(const SdkLevel& level, const SdkEventData& data) override;
    void ProgressionFailed(const SdkLevel& level, const SdkEventData& data) override;
    void CustomEvent(std::string_view name, const SdkEventData* data) override;
    void SetInterstitialDelay(int seconds) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsRewardedAvailable() override;
    bool IsInterstitialAvailable() override;
    void ShowRewarded(std::string_view placement, AdFinished finished) override;
    void ShowInterstitial(std::string_view placement, AdFinished finished) override;
    void InitializeAnalyticsService() override;
    void SubscribeToImpressions() override;
    void AdReport(std::string_view eventName, const SdkEventData& data) override;
    bool InternetReachable() override;

private:
    // The scene's first live AdAvailability, or the defaults.
    AdValues SceneValues() const;
    void Record(const char* call, std::optional<std::string> name, std::optional<int> level,
                CallJson data);
    void Show(const char* call, std::string_view placement, const AdFinished& finished);

    platform::Engine& engine_;
    AnalyticsOutbox outbox_;
    std::vector<SdkCall> kept_; // a ring of kKeptCalls once full
    std::uint64_t count_ = 0;
};

} // namespace game
