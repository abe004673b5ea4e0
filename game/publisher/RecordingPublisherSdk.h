#pragma once
// RecordingPublisherSdk: the stand-in for the publisher's SDK and the analytics
// service. It transmits nothing; it records every call it receives, keeps the
// most recent ones in memory for the driver, and appends each as one JSON line,
// flushed, to its outbox file ("analytics.jsonl" in the data directory):
//
//     {"call":"customEvent","name":"buy_first_house","level":null,"data":null,"time":12.5,"seq":41}
//
// Exactly once, in order. Every call gets its sequence number (`seq`) when it
// is made; numbers rise by one and continue across runs. With an outbox file,
// the call is first kept as a row of the preference store (AnalyticsRows):
//   - made while a store transaction is open (a tutorial step completing, a
//     purchase being saved), the row is part of that transaction, and its line
//     is written once the transaction has committed (at the next call made
//     outside one, or at the end of the frame); a rolled-back call is never
//     written;
//   - made outside one, the row commits at once and the line follows it.
// So the file holds committed calls only, in number order. At start the calls
// whose rows are committed but numbered above the file's last line (a kill
// came between the commit and the write) are written first; then the rows the
// file holds are dropped. Nothing is marked per line: a kill after the commit
// loses nothing, a kill after the write repeats nothing.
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
//
// Recording allocates nothing once its storage has grown to the calls made:
// the line is written into kept storage (CallLine) and copied into a ring of
// kKeptCalls texts, each with room for a usual line from the start. A kept
// call is read back from its line when asked for (CallAt), so the driver sees
// exactly what the outbox has.

#include "game/publisher/AnalyticsOutbox.h"
#include "game/publisher/AnalyticsRows.h"
#include "game/publisher/CallLine.h"
#include "game/publisher/PublisherSdk.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    std::uint64_t seq = 0; // the call's sequence number
};

// {"call", "name", "level", "data", "time", "seq"}, absent values as null.
CallJson ToJson(const SdkCall& call);
// The call a line written by CallLine holds.
SdkCall CallFromLine(std::string_view line);

class RecordingPublisherSdk : public PublisherSdk {
public:
    static constexpr const char* kOutboxFileName = "analytics.jsonl";
    // How many of the latest calls stay in memory (the outbox has them all).
    static constexpr std::size_t kKeptCalls = 256;
    // The room each kept line has from the start; a longer one grows its slot once.
    static constexpr std::size_t kLineRoom = 512;

    // `outboxFile` empty: calls are kept in memory only.
    RecordingPublisherSdk(platform::Engine& engine, std::filesystem::path outboxFile);

    // --- What was received. Calls are numbered from 0 in the order received.
    std::uint64_t callCount() const { return count_; }
    // The number of the oldest call still in memory.
    std::uint64_t firstKept() const { return count_ < kKeptCalls ? 0 : count_ - kKeptCalls; }
    // Call number `index`; nullptr when it was not received yet or is no longer
    // kept. Valid until the call leaves the ring.
    const SdkCall* CallAt(std::uint64_t index) const;
    // Its outbox line (without the line break); empty when not kept.
    std::string_view LineAt(std::uint64_t index) const;
    const AnalyticsOutbox& outbox() const { return outbox_; }
    // The number the next call gets.
    std::uint64_t nextSequence() const { return next_; }

    // --- Engine service: lines of calls whose transaction has ended are written.
    void EndFrame(platform::Engine&) override { WriteCommitted(); }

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
    // Starts the line of a call; the caller writes its data, then Record.
    CallLine& Begin(const char* call, std::optional<std::string_view> name = std::nullopt,
                    std::optional<int> level = std::nullopt);
    // Ends the line, keeps it as a row and in memory, and writes it to the
    // outbox once its row is committed.
    void Record();
    // At start: the committed rows the file lacks are written, then the rows
    // the file holds dropped.
    void CatchUp();
    // Outside any store transaction: the lines of the calls made inside the
    // last one are written, those whose rows were committed, in number order.
    void WriteCommitted();
    void Write(std::string_view line);
    void Show(const char* call, std::string_view placement, const AdFinished& finished);

    // One kept call: its line, and the call read from it on first ask.
    struct Slot {
        std::string line;
        mutable std::optional<SdkCall> call;
    };

    // A call made inside a transaction, its line not yet written.
    struct Pending {
        std::uint64_t seq;
        std::uint64_t index; // its number in kept_
    };

    platform::Engine& engine_;
    AnalyticsOutbox outbox_;
    AnalyticsRows rows_;
    CallLine line_;
    std::vector<Slot> kept_; // kKeptCalls slots, a ring
    std::uint64_t count_ = 0;
    std::uint64_t next_ = 1;       // the next call's sequence number
    std::vector<Pending> pending_; // in number order; room kept
    // Test hooks (environment, see the .cpp): the program kills itself right
    // after writing this many lines, or right after finding this many rows
    // committed, before their lines are written; 0: never.
    std::uint64_t killAfterLines_ = 0, killAfterCommits_ = 0;
    std::uint64_t linesWritten_ = 0, commitsSeen_ = 0;
};

} // namespace game
