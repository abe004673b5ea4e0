/*
 * Replaces the global scalar, array and nothrow forms of operator new and delete with versions
 * built on malloc and free. Each operator new here passes through Count(), which raises an atomic
 * total and, while the trace is armed and has prints left, writes the call stack to stderr.
 * AllocationCount() reads that total.
 */
#include "testing/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
bool g_armed = false;
bool g_inTrace = false; // backtrace() may allocate on its first call
long g_traceLeft = 0;

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // An allocation made by the trace itself comes back here: it is counted, then returns, so
    // tracing cannot recurse.
    if (!g_armed || g_inTrace || g_traceLeft <= 0) return;
    g_inTrace = true;
    --g_traceLeft;
    void* frames[48];
    const int n = backtrace(frames, 48);
    static constexpr char kHead[] = "-- allocation:\n";
    // Written straight to descriptor 2, since a buffered stream could allocate.
    [[maybe_unused]] const auto written = write(2, kHead, sizeof kHead - 1);
    backtrace_symbols_fd(frames, n, 2);
    g_inTrace = false;
}
} // namespace

std::uint64_t bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void bench::TraceAllocations(bool armed) {
    static const long limit = [] {
        const char* v = std::getenv("GATHERTON_ALLOC_BACKTRACE");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    // The print budget is filled only once: with a limit of 3, two prints in one armed stretch
    // leave one for the next.
    [[maybe_unused]] static const bool once = (g_traceLeft = limit, true);
    g_armed = armed && limit > 0;
}

void* operator new(std::size_t size) {
    Count();
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms (std::stable_sort's buffer, for one) must be replaced too: left
// to the library, their memory would reach the free() above from another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
