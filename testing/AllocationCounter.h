#pragma once
// Counts heap allocations made by this process (the program that links it, a
// benchmark or a test, has the global operator new replaced). Read the count
// before and after the code measured.
//
// To find an allocation that should not happen, arm the trace around the code
// measured: with GATHERTON_ALLOC_BACKTRACE set in the environment, each
// allocation made while armed prints its call stack to stderr (up to that many
// allocations; symbols need a build with -g and the program linked -rdynamic or
// addr2line on the addresses).

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
// Arms (true) or disarms the trace; without the environment variable, nothing.
void TraceAllocations(bool armed);
} // namespace bench
