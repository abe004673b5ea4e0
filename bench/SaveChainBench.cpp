// The whole save chain as play runs it, in the town played by the autopilot to
// the end of its tutorial (its record at its largest, as play built it): a
// credit raises a counter and SaveEvent; the town's real player-data installer
// writes the record to CBOR and Base64 into the buffers it keeps, and the real
// preference store commits the text. In the same
// loop, a bare SetString of a text of the same length under the same key: the
// commit alone, the floor any save pays. Reported per save: p50, p99 and the
// worst in microseconds for both and their ratios, our heap allocations
// (operator new; must be 0) and SQLite's own (its allocator wrapped with a
// counter), each apart.
//
// BM_EncodeRecord is the encoding alone (into kept buffers);
// BM_EncodeThroughJsonTree the way through a JSON object that it replaced.
//
// The store file lives in a fresh directory under $GATHERTON_BENCH_DIR or the
// current directory.

#include "PlayedTown.h"
#include "testing/AllocationCounter.h"

#include "framework/Base64.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Corvane::PlayerData;

constexpr int kSaves = 2000;
constexpr int kWarmUpSaves = 50;

// ---------------------------------------------------------------------------
// SQLite's allocations, counted by wrapping its allocator before it starts.

std::atomic<std::uint64_t> g_sqliteAllocations{0};
sqlite3_mem_methods g_sqliteDefault;

void* CountedMalloc(int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xMalloc(size);
}
void* CountedRealloc(void* p, int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xRealloc(p, size);
}

bool CountSqliteAllocations() {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault) != SQLITE_OK) return false;
    sqlite3_mem_methods counted = g_sqliteDefault;
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}

std::uint64_t SqliteAllocations() {
    return g_sqliteAllocations.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------

// The played town, made once (a whole autopilot run) for every benchmark here.
bench::PlayedTown& Town() {
    static bench::PlayedTown town;
    return town;
}

// The played town's real installer and store; its record as play left it.
struct SavingGame {
    bench::PlayedTown& town = Town();
    platform::PreferenceStore* store = town.store;
    Corvane::Bootstrap* bootstrap = town.bootstrap;

    PlayerData& player() { return town.player(); }

    // One credited piece: a counter goes up and the game saves.
    void Credit() {
        ++(*player().ResourceConfigurations)[0].AmountResource;
        bootstrap->SaveGame();
    }
};

struct Percentiles {
    double p50, p99, max;
};
Percentiles Of(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * (us.size() - 1))]; };
    return {at(0.50), at(0.99), us.back()};
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_SaveChainVersusBareSet(benchmark::State& state) {
    SavingGame game;
    for (int i = 0; i < kWarmUpSaves; ++i)
        game.Credit();
    // Two texts of the record as it stands, to alternate for the bare commits.
    const std::string bareTexts[2] = {Corvane::SaveExtension::ToText(game.player()), [&] {
                                          PlayerData other = game.player();
                                          ++(*other.ResourceConfigurations)[1].AmountResource;
                                          return Corvane::SaveExtension::ToText(other);
                                      }()};
    std::vector<double> chainUs, bareUs;
    chainUs.reserve(kSaves);
    bareUs.reserve(kSaves);

    std::uint64_t chainAllocs = 0, bareAllocs = 0, chainSqlite = 0, bareSqlite = 0;
    int n = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = bench::AllocationCount(), s0 = SqliteAllocations();
        const auto t0 = Clock::now();
        game.Credit();
        const auto t1 = Clock::now();
        const std::uint64_t a1 = bench::AllocationCount(), s1 = SqliteAllocations();
        if (!game.store->SetString(Corvane::PlayerDataInstaller::saveKey, bareTexts[n++ & 1]))
            state.SkipWithError("a bare set failed");
        const auto t2 = Clock::now();
        chainAllocs += a1 - a0;
        chainSqlite += s1 - s0;
        bareAllocs += bench::AllocationCount() - a1;
        bareSqlite += SqliteAllocations() - s1;
        chainUs.push_back(Micros(t1 - t0));
        bareUs.push_back(Micros(t2 - t1));
    }
    // The last save must have stored the record as it stands.
    game.bootstrap->SaveGame();
    if (game.store->GetString(Corvane::PlayerDataInstaller::saveKey) !=
        Corvane::SaveExtension::ToText(game.player()))
        state.SkipWithError("the stored text is not the record's");

    const Percentiles chain = Of(chainUs), bare = Of(bareUs);
    const double saves = static_cast<double>(state.iterations());
    state.counters["chain_p50_us"] = chain.p50;
    state.counters["chain_p99_us"] = chain.p99;
    state.counters["chain_max_us"] = chain.max;
    state.counters["bare_p50_us"] = bare.p50;
    state.counters["bare_p99_us"] = bare.p99;
    state.counters["bare_max_us"] = bare.max;
    state.counters["p50_ratio"] = chain.p50 / bare.p50;
    state.counters["p99_ratio"] = chain.p99 / bare.p99;
    state.counters["text_bytes"] = static_cast<double>(bareTexts[0].size());
    state.counters["allocs_per_save"] = static_cast<double>(chainAllocs) / saves;
    state.counters["allocs_per_bare_set"] = static_cast<double>(bareAllocs) / saves;
    state.counters["sqlite_allocs_per_save"] = static_cast<double>(chainSqlite) / saves;
    state.counters["sqlite_allocs_per_bare_set"] = static_cast<double>(bareSqlite) / saves;
    if (chainAllocs != 0) state.SkipWithError("a save allocated after warm-up");
}
BENCHMARK(BM_SaveChainVersusBareSet)
    ->Iterations(kSaves)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

PlayerData PlayingRecord() {
    return Town().player();
}

void BM_EncodeRecord(benchmark::State& state) {
    const PlayerData record = PlayingRecord();
    Corvane::SaveExtension::Buffers buffers;
    (void)Corvane::SaveExtension::ToText(record, buffers);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(Corvane::SaveExtension::ToText(record, buffers).data());
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_encode"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("encoding into kept buffers allocated");
}
BENCHMARK(BM_EncodeRecord);

void BM_EncodeThroughJsonTree(benchmark::State& state) {
    const PlayerData record = PlayingRecord();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        const std::string text =
            Corvane::Base64::Encode(nlohmann::json::to_cbor(nlohmann::json(record)));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["allocs_per_encode"] = static_cast<double>(bench::AllocationCount() - before) /
                                          static_cast<double>(state.iterations());
}
BENCHMARK(BM_EncodeThroughJsonTree);

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a database: SQLite takes its allocator when it starts.
    if (!CountSqliteAllocations()) {
        std::fprintf(stderr, "cannot count SQLite's allocations\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
