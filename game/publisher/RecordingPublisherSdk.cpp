/*
 * Turns SDK calls into JSON lines and takes them to memory, to the preference store and to the
 * outbox file. A public call fills the shared line_ through Begin and Data or NoData; Record then
 * numbers it, copies it into the ring and either writes it or leaves it in pending_ while a
 * transaction is open. WriteCommitted settles those waiting calls, and CatchUp does the like at
 * start for rows an earlier run left. As there is one line_, a call must be recorded before the
 * next one begins.
 */
#include "game/publisher/RecordingPublisherSdk.h"

#include "game/publisher/AdAvailability.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

namespace game {

namespace {

// Test hooks: with GATHERTON_KILL_AFTER_LINES=n the program kills itself
// (SIGKILL, no clean-up) right after writing its n-th outbox line of the run;
// with GATHERTON_KILL_AFTER_COMMITS=n right after finding its n-th row
// committed, before that row's line is written. Quit-and-restart tests land a
// kill exactly in the windows that matter.
std::uint64_t HookCount(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(value, &end, 10);
    // The whole text has to be a number: "12" gives 12, while "12x" gives 0 and leaves the hook
    // off.
    return end != value && *end == '\0' ? n : 0;
}

[[noreturn]] void KillSelf() {
    std::raise(SIGKILL);
    // raise can return as far as the compiler knows; abort keeps the noreturn promise.
    std::abort();
}

template <class T> CallJson OrNull(const std::optional<T>& value) {
    return value ? CallJson(*value) : CallJson();
}

} // namespace

// The tests compare this object's dump with the text of CallLine, so a key or its position has to
// change in both.
CallJson ToJson(const SdkCall& call) {
    // In the outbox line's order (an ordered object keeps it).
    CallJson out = CallJson::object();
    out["call"] = call.call;
    out["name"] = OrNull(call.name);
    out["level"] = OrNull(call.level);
    out["data"] = call.data;
    out["time"] = call.time;
    out["seq"] = call.seq;
    return out;
}

SdkCall CallFromLine(std::string_view line) {
    // Both parse and at throw, so the line must be whole JSON with all six keys; an absent name or
    // level is present as null.
    const CallJson json = CallJson::parse(line);
    SdkCall call;
    call.call = json.at("call").get<std::string>();
    if (const CallJson& name = json.at("name"); !name.is_null())
        call.name = name.get<std::string>();
    if (const CallJson& level = json.at("level"); !level.is_null()) call.level = level.get<int>();
    call.data = json.at("data");
    call.time = json.at("time").get<double>();
    call.seq = json.at("seq").get<std::uint64_t>();
    return call;
}

// outbox_ is declared before rows_, so its file name is set by the time rows_ asks for it. With an
// empty name rows_ gets no store.
RecordingPublisherSdk::RecordingPublisherSdk(platform::Engine& engine,
                                             std::filesystem::path outboxFile)
    : engine_(engine), outbox_(engine.log(), std::move(outboxFile)),
      rows_(outbox_.file().empty() ? nullptr : engine.GetService<platform::PreferenceStore>()),
      kept_(kKeptCalls) {
    for (Slot& slot : kept_)
        slot.line.reserve(kLineRoom);
    pending_.reserve(kKeptCalls);
    killAfterLines_ = HookCount("GATHERTON_KILL_AFTER_LINES");
    killAfterCommits_ = HookCount("GATHERTON_KILL_AFTER_COMMITS");
    // Comes after the hooks are read, because lines written while catching up count towards
    // killAfterLines_ too.
    CatchUp();
}

void RecordingPublisherSdk::CatchUp() {
    const std::uint64_t last = outbox_.LastSequence();
    // The higher of the two, so that neither a number in the file nor one in the store is given
    // out again. With 40 as the file's last number and 43 from StoredNext, next_ is 43 and the
    // loop below tries 41 and 42.
    next_ = std::max(last + 1, rows_.StoredNext());
    if (!rows_.kept()) return;
    std::uint64_t caught = 0;
    // A number without a row is passed over; a rolled-back call leaves such a gap.
    for (std::uint64_t seq = std::max(last + 1, rows_.StoredFirst()); seq < next_; ++seq)
        if (const std::optional<std::string> line = rows_.Get(seq)) {
            Write(*line);
            ++caught;
        }
    if (caught)
        engine_.log().Info("analytics outbox \"{}\": {} committed calls written that a stop "
                           "had left out",
                           outbox_.file().string(), caught);
    // Every row below next_ is in the file now.
    if (!outbox_.failed()) rows_.DropBelow(next_);
}

void RecordingPublisherSdk::Write(std::string_view line) {
    outbox_.Append(line);
    if (killAfterLines_ && ++linesWritten_ == killAfterLines_) KillSelf();
}

void RecordingPublisherSdk::WriteCommitted() {
    // While a transaction is open its rows can still be rolled back, so nothing is decided yet.
    if (pending_.empty() || rows_.inTransaction()) return;
    for (const Pending& p : pending_) {
        // Rolled back: no row, and the call is never written.
        std::optional<std::string> stored;
        // The ring may have reused the slot since. After 300 calls firstKept() is 44, and slot 10
        // holds call 266 instead of call 10, so the text of call 10 has to come from its row.
        const bool inMemory = p.index >= firstKept();
        if (!inMemory) stored = rows_.Get(p.seq);
        const bool committed = inMemory ? rows_.Has(p.seq) : stored.has_value();
        if (!committed) continue;
        if (killAfterCommits_ && ++commitsSeen_ == killAfterCommits_) KillSelf();
        Write(inMemory ? std::string_view(kept_[p.index % kKeptCalls].line)
                       : std::string_view(*stored));
    }
    // Rolled-back calls leave the list here as well, so each waiting call is looked up once.
    pending_.clear();
}

const SdkCall* RecordingPublisherSdk::CallAt(std::uint64_t index) const {
    if (index >= count_ || index < firstKept()) return nullptr;
    const Slot& slot = kept_[index % kKeptCalls];
    // Parsed on the first ask only; Record empties the slot's call when it puts a new line there.
    if (!slot.call) slot.call = CallFromLine(slot.line);
    return &*slot.call;
}

std::string_view RecordingPublisherSdk::LineAt(std::uint64_t index) const {
    if (index >= count_ || index < firstKept()) return {};
    return kept_[index % kKeptCalls].line;
}

AdValues RecordingPublisherSdk::SceneValues() const {
    const AdAvailability* found = engine_.scene().FindComponent<AdAvailability>();
    return found ? static_cast<const AdValues&>(*found) : AdValues{};
}

CallLine& RecordingPublisherSdk::Begin(const char* call, std::optional<std::string_view> name,
                                       std::optional<int> level) {
    line_.Begin(call, name, level);
    return line_;
}

void RecordingPublisherSdk::Record() {
    // The number is used up even if the transaction is later rolled back. If 41 and 42 are rolled
    // back, the file goes from 40 to 43.
    const std::uint64_t seq = next_++;
    line_.End(engine_.time().time, seq);
    Slot& slot = kept_[count_ % kKeptCalls];
    slot.line.assign(line_.text());
    // Without this CallAt would go on returning the call parsed from the slot's previous line.
    slot.call.reset();
    const std::uint64_t index = count_++;
    if (!rows_.kept()) {
        Write(line_.text());
        return;
    }
    if (rows_.inTransaction()) {
        // Kept with the transaction; written once it has committed.
        if (rows_.Put(seq, line_.text())) pending_.push_back({seq, index});
        return;
    }
    // Calls from a transaction that has just ended have lower numbers. CatchUp looks only above
    // the file's last number, so a line written ahead of them could make it miss them after a
    // stop.
    WriteCommitted(); // earlier calls first
    // Outside a transaction the row commits at once. A store that refuses it
    // has said so on the log; the call is still written.
    (void)rows_.Put(seq, line_.text());
    if (killAfterCommits_ && ++commitsSeen_ == killAfterCommits_) KillSelf();
    Write(line_.text());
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
    // Read once, so the recorded answer and the returned one are the same.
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
    // Must come before the callback, which may make SDK calls of its own: those reuse line_ and
    // take the numbers after this one.
    Record();
    // Runs before Show returns, so the caller's state has to be ready for the callback when it
    // asks for the ad.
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

bool RecordingPublisherSdk::InternetReachable() {
    // Not recorded: asking takes no sequence number and leaves no line.
    return SceneValues().internetReachable;
}

} // namespace game
