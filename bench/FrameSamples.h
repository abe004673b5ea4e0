#pragma once
// FrameSamples: the time and heap allocations of each measured frame, kept so a
// benchmark can report the median and the tail (p50, p99) beside Google
// Benchmark's mean. A frame can be marked (say, one that saved) to report the
// unmarked frames on their own as well. Storage is reserved up front: recording
// a frame allocates nothing, so it does not disturb the count it takes.

#include "testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class FrameSamples {
public:
    explicit FrameSamples(std::size_t frames) { frames_.reserve(frames); }

    // Times one call of `frame` and counts the heap allocations it makes.
    template <class Frame> void Measure(Frame&& frame) {
        const std::uint64_t allocsBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        const std::uint64_t made = AllocationCount() - allocsBefore;
        frames_.push_back(
            {std::chrono::duration<double, std::micro>(end - start).count(), made, false});
    }
    // Marks the frame measured last.
    void MarkLast() {
        if (!frames_.empty()) frames_.back().marked = true;
    }

    // Writes p50_us, p99_us, max_us, allocs_per_frame and frames_with_allocs;
    // with `markName`, also the count of marked frames under that name and the
    // p50 and p99 of the unmarked ones (p50_us_no_<markName>, p99_us_no_<markName>).
    void Report(benchmark::State& state, const char* markName = nullptr) const {
        std::vector<double> all, unmarked;
        std::uint64_t allocations = 0, framesWithAllocations = 0, marked = 0;
        for (const Frame& f : frames_) {
            all.push_back(f.micros);
            if (!f.marked) unmarked.push_back(f.micros);
            allocations += f.allocations;
            framesWithAllocations += f.allocations > 0 ? 1 : 0;
            marked += f.marked ? 1 : 0;
        }
        state.counters["p50_us"] = Percentile(all, 0.50);
        state.counters["p99_us"] = Percentile(all, 0.99);
        state.counters["max_us"] = Percentile(all, 1.0);
        const auto count = static_cast<double>(std::max<std::size_t>(frames_.size(), 1));
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / count;
        state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
        if (!markName) return;
        const std::string name(markName);
        state.counters[name] = static_cast<double>(marked);
        state.counters["p50_us_no_" + name] = Percentile(unmarked, 0.50);
        state.counters["p99_us_no_" + name] = Percentile(unmarked, 0.99);
    }

    // Fails the benchmark (SkipWithError, naming how many of the measured frames
    // allocated and how often) when any measured frame allocated; true then.
    bool FailIfAnyAllocated(benchmark::State& state, const std::string& what = "frames") const {
        std::uint64_t allocations = 0, framesWithAllocations = 0;
        for (const Frame& f : frames_) {
            allocations += f.allocations;
            framesWithAllocations += f.allocations > 0 ? 1 : 0;
        }
        if (allocations == 0) return false;
        const std::string why = std::to_string(framesWithAllocations) + " of " +
                                std::to_string(frames_.size()) + " measured " + what +
                                " allocated (" + std::to_string(allocations) + " allocations)";
        state.SkipWithError(why.c_str());
        return true;
    }

private:
    struct Frame {
        double micros;
        std::uint64_t allocations;
        bool marked;
    };

    // The nearest-rank percentile (q in 0..1) of `values`; 0 when there are none.
    static double Percentile(std::vector<double>& values, double q) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const auto rank =
            static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(rank, values.size() - 1)];
    }

    std::vector<Frame> frames_;
};

} // namespace bench
