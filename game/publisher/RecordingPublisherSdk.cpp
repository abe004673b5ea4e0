#include "game/publisher/RecordingPublisherSdk.h"

#include "game/publisher/AdAvailability.h"

#include "platform/core/Engine.h"

namespace game {

namespace {

CallJson DataJson(const SdkEventData& data) {
    CallJson out = CallJson::object();
    for (const auto& [key, value] : data.entries())
        out[key] = value;
    return out;
}

template <class T> CallJson OrNull(const std::optional<T>& value) {
    return value ? CallJson(*value) : CallJson();
}

} // namespace

CallJson ToJson(const SdkCall& call) {
    return CallJson{{"call", call.call},
                    {"name", OrNull(call.name)},
                    {"level", OrNull(call.level)},
                    {"data", call.data},
                    {"time", call.time}};
}

RecordingPublisherSdk::RecordingPublisherSdk(platform::Engine& engine,
                                             std::filesystem::path outboxFile)
    : engine_(engine), outbox_(engine.log(), std::move(outboxFile)) {
    kept_.reserve(kKeptCalls);
}

const SdkCall* RecordingPublisherSdk::CallAt(std::uint64_t index) const {
    if (index >= count_ || index < firstKept()) return nullptr;
    return &kept_[index % kKeptCalls];
}

AdValues RecordingPublisherSdk::SceneValues() const {
    const AdAvailability* found = engine_.scene().FindComponent<AdAvailability>();
    return found ? static_cast<const AdValues&>(*found) : AdValues{};
}

void RecordingPublisherSdk::Record(const char* call, std::optional<std::string> name,
                                   std::optional<int> level, CallJson data) {
    SdkCall entry{call, std::move(name), level, std::move(data), engine_.time().time};
    // Invalid UTF-8 in a name is written replaced rather than refused.
    outbox_.Append(ToJson(entry).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (kept_.size() < kKeptCalls)
        kept_.push_back(std::move(entry));
    else
        kept_[count_ % kKeptCalls] = std::move(entry);
    ++count_;
}

void RecordingPublisherSdk::ProgressionStart(const SdkLevel& level, const SdkEventData& data) {
    Record("progressionStart", std::nullopt, level.level, DataJson(data));
}
void RecordingPublisherSdk::ProgressionComplete(const SdkLevel& level, const SdkEventData& data) {
    Record("progressionComplete", std::nullopt, level.level, DataJson(data));
}
void RecordingPublisherSdk::ProgressionFailed(const SdkLevel& level, const SdkEventData& data) {
    Record("progressionFailed", std::nullopt, level.level, DataJson(data));
}

void RecordingPublisherSdk::CustomEvent(std::string_view name, const SdkEventData* data) {
    Record("customEvent", std::string(name), std::nullopt, data ? DataJson(*data) : CallJson());
}

void RecordingPublisherSdk::SetInterstitialDelay(int seconds) {
    Record("interstitialDelay", std::nullopt, std::nullopt, {{"seconds", seconds}});
}
void RecordingPublisherSdk::ShowBanner() {
    Record("bannerShow", std::nullopt, std::nullopt, nullptr);
}
void RecordingPublisherSdk::HideBanner() {
    Record("bannerHide", std::nullopt, std::nullopt, nullptr);
}

bool RecordingPublisherSdk::IsRewardedAvailable() {
    const bool available = SceneValues().rewardedAvailable;
    Record("rewardedAvailable", std::nullopt, std::nullopt, {{"available", available}});
    return available;
}
bool RecordingPublisherSdk::IsInterstitialAvailable() {
    const bool available = SceneValues().interstitialAvailable;
    Record("interstitialAvailable", std::nullopt, std::nullopt, {{"available", available}});
    return available;
}

void RecordingPublisherSdk::Show(const char* call, std::string_view placement,
                                 const AdFinished& finished) {
    const bool watched = SceneValues().watched;
    Record(call, std::string(placement), std::nullopt, {{"watched", watched}});
    if (finished) finished(watched);
}
void RecordingPublisherSdk::ShowRewarded(std::string_view placement, AdFinished finished) {
    Show("rewardedShow", placement, finished);
}
void RecordingPublisherSdk::ShowInterstitial(std::string_view placement, AdFinished finished) {
    Show("interstitialShow", placement, finished);
}

void RecordingPublisherSdk::InitializeAnalyticsService() {
    Record("analyticsInitialize", std::nullopt, std::nullopt, nullptr);
}
void RecordingPublisherSdk::SubscribeToImpressions() {
    Record("impressionSubscribe", std::nullopt, std::nullopt, nullptr);
}
void RecordingPublisherSdk::AdReport(std::string_view eventName, const SdkEventData& data) {
    Record("adReport", std::string(eventName), std::nullopt, DataJson(data));
}

bool RecordingPublisherSdk::InternetReachable() {
    return SceneValues().internetReachable;
}

} // namespace game
