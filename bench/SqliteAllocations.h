#pragma once
// Counts SQLite's own heap allocations, apart from the program's (which the
// benchmark programs count by replacing operator new; SQLite calls malloc).
// CountSqliteAllocations installs a counting allocator in front of SQLite's
// default one; it must run before SQLite starts (first thing in main), and it
// aborts when SQLite refuses it.

#include <cstdint>

namespace bench {
void CountSqliteAllocations();
// Allocations and reallocations SQLite has made since CountSqliteAllocations.
std::uint64_t SqliteAllocationCount();
} // namespace bench
