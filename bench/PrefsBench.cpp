// The preference store's cost per committed set of a 1 KiB string, measured side
// by side with the floor any durable write pays: a plain write of the same bytes
// to a file followed by fsync. Both write to the same file system: a fresh
// directory under $GATHERTON_BENCH_DIR, or under the current directory (not
// /tmp, which may be memory-backed and make fsync free).
//
// BM_SetVersusWriteFsync alternates the two in one loop and reports both times
// and their ratio (store / plain).

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kValue(1024, 'p');
const std::string kOtherValue(1024, 'q');

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("GATHERTON_BENCH_DIR");
        std::string pattern =
            (fs::path(base && *base ? base : ".") / "prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = fs::absolute(pattern);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The plain durable write: the same 1 KiB over the same place, then fsync.
class PlainFile {
public:
    explicit PlainFile(const fs::path& p) : fd_(open(p.c_str(), O_CREAT | O_WRONLY, 0644)) {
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

void BM_PreferenceSetString1KiB(benchmark::State& state) {
    ScratchDirectory dir;
    platform::Log log;
    platform::PreferenceStore store(log, {dir.path()});
    bool flip = false;
    for (auto _ : state) {
        if (!store.SetString("saveKey", flip ? kValue : kOtherValue))
            state.SkipWithError("a set failed");
        flip = !flip;
    }
}
BENCHMARK(BM_PreferenceSetString1KiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteFsync1KiB(benchmark::State& state) {
    ScratchDirectory dir;
    PlainFile file(dir.path() / "plain.bin");
    bool flip = false;
    for (auto _ : state) {
        file.WriteAndSync(flip ? kValue : kOtherValue);
        flip = !flip;
    }
}
BENCHMARK(BM_WriteFsync1KiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetVersusWriteFsync(benchmark::State& state) {
    ScratchDirectory dir;
    platform::Log log;
    platform::PreferenceStore store(log, {dir.path()});
    PlainFile file(dir.path() / "plain.bin");
    Clock::duration storeTime{}, plainTime{};
    bool flip = false;
    for (auto _ : state) {
        const std::string& value = flip ? kValue : kOtherValue;
        flip = !flip;
        const auto t0 = Clock::now();
        if (!store.SetString("saveKey", value)) state.SkipWithError("a set failed");
        const auto t1 = Clock::now();
        file.WriteAndSync(value);
        const auto t2 = Clock::now();
        storeTime += t1 - t0;
        plainTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double storeUs = std::chrono::duration<double, std::micro>(storeTime).count() / n;
    const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["store_us_per_set"] = storeUs;
    state.counters["write_fsync_us"] = plainUs;
    state.counters["ratio"] = storeUs / plainUs;
}
BENCHMARK(BM_SetVersusWriteFsync)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
