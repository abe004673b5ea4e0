#pragma once
// Times of single operations or frames, kept in a list reserved up front (adding
// one allocates nothing), reported as the median, the 99th percentile and the
// worst, in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

class Timings {
public:
    using Clock = std::chrono::steady_clock;

    explicit Timings(std::size_t capacity) { us_.reserve(capacity); }

    // Adds one time; beyond the reserved capacity it is dropped, not allocated for.
    void Add(Clock::duration d) {
        if (us_.size() < us_.capacity())
            us_.push_back(std::chrono::duration<double, std::micro>(d).count());
    }
    std::size_t size() const { return us_.size(); }

    // The time below which `fraction` of the times lie (nearest rank); 0 when empty.
    double Percentile(double fraction) const {
        if (us_.empty()) return 0.0;
        std::vector<double> sorted = us_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
        return sorted[std::min(rank, sorted.size() - 1)];
    }
    double Worst() const { return us_.empty() ? 0.0 : *std::max_element(us_.begin(), us_.end()); }

    // Counters "<prefix>p50_us", "<prefix>p99_us" and "<prefix>max_us".
    void Report(benchmark::State& state, const std::string& prefix = {}) const {
        state.counters[prefix + "p50_us"] = Percentile(0.50);
        state.counters[prefix + "p99_us"] = Percentile(0.99);
        state.counters[prefix + "max_us"] = Worst();
    }

private:
    std::vector<double> us_;
};

} // namespace bench
