// The cost of saving: the whole save chain a credit runs (the town's real
// player-data installer: the player record to CBOR, to Base64, to a committed
// set in the real preference store), beside a plain set of the same text and a
// plain write of the same bytes to a file followed by fsync (the floor any write
// that waits for the disk pays). The record is the town's at its largest, as
// the autopilot's play to the end of the tutorial built it (PlayedTown.h).
// Every run writes to one file system: see ScratchDirectory.
//
// Each benchmark reports the median, 99th percentile and worst time of one
// operation, the program's own heap allocations per operation and SQLite's
// (counted apart, through its allocator hook).

#include "PlayedTown.h"
#include "ScratchDirectory.h"
#include "SqliteAllocations.h"
#include "Timings.h"
#include "testing/AllocationCounter.h"

#include "framework/PlayerData.h"
#include "framework/SaveExtension.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using Clock = bench::Timings::Clock;
constexpr int kWarmUp = 20;
constexpr const char* kKey = "saveKey";

// The played town, made once (a whole autopilot run) for every benchmark here.
bench::PlayedTown& Town() {
    static bench::PlayedTown town;
    return town;
}

// The plain durable write: the same bytes over the same place, then fsync.
class PlainFile {
public:
    explicit PlainFile(const std::filesystem::path& p)
        : fd_(open(p.c_str(), O_CREAT | O_WRONLY, 0644)) {
        if (fd_ < 0) std::abort();
    }
    ~PlainFile() { close(fd_); }
    void WriteAndSync(const std::string& bytes) {
        if (pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        if (fsync(fd_) != 0) std::abort();
    }

private:
    int fd_;
};

// Runs `operation(i)` kWarmUp times, then once per iteration, timing each and
// counting both kinds of allocation over the measured ones.
template <class Operation> void Measure(benchmark::State& state, Operation&& operation) {
    for (int i = 0; i < kWarmUp; ++i)
        operation(i);
    bench::Timings times(static_cast<std::size_t>(state.max_iterations));
    const std::uint64_t ours = bench::AllocationCount();
    const std::uint64_t sqlite = bench::SqliteAllocationCount();
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        operation(i++);
        times.Add(Clock::now() - t0);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["our_allocs_per_op"] = static_cast<double>(bench::AllocationCount() - ours) / n;
    state.counters["sqlite_allocs_per_op"] =
        static_cast<double>(bench::SqliteAllocationCount() - sqlite) / n;
    times.Report(state);
}

// Two texts of the same length, so that consecutive writes differ.
std::array<std::string, 2> RecordTexts() {
    Corvane::PlayerData record = Town().player();
    std::array<std::string, 2> texts;
    for (int k = 0; k < 2; ++k) {
        ++(*record.ResourceConfigurations)[0].AmountResource;
        texts[static_cast<std::size_t>(k)] = Corvane::SaveExtension::ToText(record);
    }
    return texts;
}

const std::array<std::string, 2> kOneKiB = {std::string(1024, 'p'), std::string(1024, 'q')};

void BM_SaveChain(benchmark::State& state) {
    bench::PlayedTown& town = Town();
    auto& wood = (*town.player().ResourceConfigurations)[0].AmountResource;
    Measure(state, [&](int) {
        ++wood; // a credit changes a counter, and the game saves
        town.bootstrap->SaveGame();
    });
    state.counters["text_bytes"] = static_cast<double>(RecordTexts()[0].size());
}

void SetString(benchmark::State& state, const std::array<std::string, 2>& texts) {
    bench::ScratchDirectory dir;
    platform::Log log;
    platform::PreferenceStore store(log, {dir.path()});
    Measure(state, [&](int i) {
        if (!store.SetString(kKey, texts[static_cast<std::size_t>(i & 1)])) std::abort();
    });
    state.counters["text_bytes"] = static_cast<double>(texts[0].size());
}

void WriteFsync(benchmark::State& state, const std::array<std::string, 2>& texts) {
    bench::ScratchDirectory dir;
    PlainFile file(dir.path() / "plain.bin");
    Measure(state, [&](int i) { file.WriteAndSync(texts[static_cast<std::size_t>(i & 1)]); });
    state.counters["text_bytes"] = static_cast<double>(texts[0].size());
}

void BM_SetStringOfRecordText(benchmark::State& state) {
    SetString(state, RecordTexts());
}
void BM_WriteFsyncOfRecordText(benchmark::State& state) {
    WriteFsync(state, RecordTexts());
}
void BM_SetString1KiB(benchmark::State& state) {
    SetString(state, kOneKiB);
}
void BM_WriteFsync1KiB(benchmark::State& state) {
    WriteFsync(state, kOneKiB);
}

// What a quiet moment pays: a checkpoint of the log that a default threshold's
// worth of saves of the record leaves (the sets are not timed).
void BM_CheckpointOfAFullLog(benchmark::State& state) {
    bench::ScratchDirectory dir;
    platform::Log log;
    platform::PreferenceStoreSettings settings{dir.path()};
    platform::PreferenceStore store(log, settings);
    const auto texts = RecordTexts();
    bench::Timings times(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; store.logBytes() < settings.checkpointLogBytes; ++i)
            if (!store.SetString(kKey, texts[static_cast<std::size_t>(i & 1)])) std::abort();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        if (!store.Checkpoint()) std::abort();
        times.Add(Clock::now() - t0);
    }
    times.Report(state);
    state.counters["log_bytes"] = static_cast<double>(settings.checkpointLogBytes);
}

constexpr int kIterations = 1000;
BENCHMARK(BM_SaveChain)->Iterations(kIterations)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SetStringOfRecordText)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_WriteFsyncOfRecordText)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_CheckpointOfAFullLog)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SetString1KiB)->Iterations(kIterations)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteFsync1KiB)->Iterations(kIterations)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

// main: SqliteBenchMain.cpp (counts SQLite's allocations from the start).
