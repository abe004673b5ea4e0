/*
 * Turns each recorded SDK call into one JSON line stamped with game time, which goes to the outbox
 * and into a ring of recent lines. Begin opens the one shared line, the caller writes its data
 * part, and Record closes and stores it, so these three steps must run in that order with no other
 * recorded call between them. Answers about ads and the network are read from the scene at the
 * moment of the call. Reading back is lazy: a kept line is parsed when CallAt first asks for it.
 */
#include "game/publisher/RecordingPublisherSdk.h"

#include "game/publisher/AdAvailability.h"

#include "platform/core/Engine.h"

namespace game {

namespace {

// An empty optional becomes JSON null instead of a missing key, so the object has the same five
// keys for any call.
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

// Expects all five keys: at() throws when one is absent, and parse throws on text that is not
// JSON. Null is accepted for name and level, which then stay empty, and for data, which is kept as
// null.
SdkCall CallFromLine(std::string_view line) {
    const CallJson json = CallJson::parse(line);
    SdkCall call;
    call.call = json.at("call").get<std::string>();
    if (const CallJson& name = json.at("name"); !name.is_null())
        call.name = name.get<std::string>();
    if (const CallJson& level = json.at("level"); !level.is_null()) call.level = level.get<int>();
    call.data = json.at("data");
    call.time = json.at("time").get<double>();
    return call;
}

RecordingPublisherSdk::RecordingPublisherSdk(platform::Engine& engine,
                                             std::filesystem::path outboxFile)
    : engine_(engine), outbox_(engine.log(), std::move(outboxFile)), kept_(kKeptCalls) {
    for (Slot& slot : kept_)
        slot.line.reserve(kLineRoom);
}

const SdkCall* RecordingPublisherSdk::CallAt(std::uint64_t index) const {
    // With 300 calls received the oldest kept number is 44, so 43 and 300 both give nullptr while
    // 44 to 299 are found; number 256 sits in slot 0.
    if (index >= count_ || index < firstKept()) return nullptr;
    const Slot& slot = kept_[index % kKeptCalls];
    if (!slot.call) slot.call = CallFromLine(slot.line);
    return &*slot.call;
}

std::string_view RecordingPublisherSdk::LineAt(std::uint64_t index) const {
    if (index >= count_ || index < firstKept()) return {};
    return kept_[index % kKeptCalls].line;
}

AdValues RecordingPublisherSdk::SceneValues() const {
    const AdAvailability* found = engine_.scene().FindComponent<AdAvailability>();
    // The cast copies just the AdValues part of the component, so the result does not depend on
    // the component staying alive.
    return found ? static_cast<const AdValues&>(*found) : AdValues{};
}

CallLine& RecordingPublisherSdk::Begin(const char* call, std::optional<std::string_view> name,
                                       std::optional<int> level) {
    line_.Begin(call, name, level);
    return line_;
}

void RecordingPublisherSdk::Record() {
    line_.End(engine_.time().time);
    outbox_.Append(line_.text());
    // The slot is chosen from the count before it is raised, as that is this call's number. Call
    // 256 lands in slot 0 and replaces call 0, after which firstKept is 1.
    Slot& slot = kept_[count_ % kKeptCalls];
    slot.line.assign(line_.text());
    // Drops the parsed form of the call that held this slot before; otherwise CallAt would return
    // that older call under the new number.
    slot.call.reset();
    ++count_;
}

void RecordingPublisherSdk::ProgressionStart(const SdkLevel& level, const SdkEventData& data) {
    Begin("progressionStart", std::nullopt, level.level).Data(data);
    Record();
}
void RecordingPublisherSdk::ProgressionComplete(const SdkLevel& level, const SdkEventData& data) {
    Begin("progressionComplete", std::nullopt, level.level).Data(data);
    Record();
}
void RecordingPublisherSdk::ProgressionFailed(const SdkLevel& level, const SdkEventData& data) {
    Begin("progressionFailed", std::nullopt, level.level).Data(data);
    Record();
}

void RecordingPublisherSdk::CustomEvent(std::string_view name, const SdkEventData* data) {
    CallLine& line = Begin("customEvent", name);
    if (data)
        line.Data(*data);
    else
        line.NoData();
    Record();
}

void RecordingPublisherSdk::SetInterstitialDelay(int seconds) {
    Begin("interstitialDelay").Data("seconds", seconds);
    Record();
}
void RecordingPublisherSdk::ShowBanner() {
    Begin("bannerShow").NoData();
    Record();
}
void RecordingPublisherSdk::HideBanner() {
    Begin("bannerHide").NoData();
    Record();
}

bool RecordingPublisherSdk::IsRewardedAvailable() {
    // Read once, so the recorded answer and the returned one cannot differ.
    const bool available = SceneValues().rewardedAvailable;
    Begin("rewardedAvailable").Data("available", available);
    Record();
    return available;
}
bool RecordingPublisherSdk::IsInterstitialAvailable() {
    const bool available = SceneValues().interstitialAvailable;
    Begin("interstitialAvailable").Data("available", available);
    Record();
    return available;
}

void RecordingPublisherSdk::Show(const char* call, std::string_view placement,
                                 const AdFinished& finished) {
    const bool watched = SceneValues().watched;
    Begin(call, placement).Data("watched", watched);
    Record();
    // Runs after Record because the callback may make further SDK calls, which reuse the shared
    // line and must be numbered after this one. An empty callback is skipped.
    if (finished) finished(watched);
}
void RecordingPublisherSdk::ShowRewarded(std::string_view placement, AdFinished finished) {
    Show("rewardedShow", placement, finished);
}
void RecordingPublisherSdk::ShowInterstitial(std::string_view placement, AdFinished finished) {
    Show("interstitialShow", placement, finished);
}

void RecordingPublisherSdk::InitializeAnalyticsService() {
    Begin("analyticsInitialize").NoData();
    Record();
}
void RecordingPublisherSdk::SubscribeToImpressions() {
    Begin("impressionSubscribe").NoData();
    Record();
}
void RecordingPublisherSdk::AdReport(std::string_view eventName, const SdkEventData& data) {
    Begin("adReport", eventName).Data(data);
    Record();
}

// Answers without recording, so reachability checks leave no trace in the call count or the
// outbox.
bool RecordingPublisherSdk::InternetReachable() {
    return SceneValues().internetReachable;
}

} // namespace game
