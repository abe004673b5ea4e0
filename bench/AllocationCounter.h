#pragma once
// Counts heap allocations made by this process (the benchmark program replaces
// the global operator new). Read the count before and after the code measured.

#include <cstdint>

namespace bench {
std::uint64_t AllocationCount();
}
