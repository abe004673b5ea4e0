/*
 * Passes SQLite's malloc and realloc calls on to its default allocator after raising one shared
 * counter, which is never reset, so a caller takes the difference of two readings.
 */
#include "SqliteAllocations.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t> g_sqliteAllocations{0};
sqlite3_mem_methods g_default{};

void* CountedMalloc(int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_default.xMalloc(size);
}

void* CountedRealloc(void* p, int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_default.xRealloc(p, size);
}

} // namespace

void bench::CountSqliteAllocations() {
    sqlite3_mem_methods counted{};
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_default) != SQLITE_OK) std::abort();
    // Copying the whole table keeps the default xFree and xSize, which fit because the wrappers
    // hand back the default allocator's own blocks.
    counted = g_default;
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) != SQLITE_OK) {
        std::fprintf(stderr, "cannot count SQLite's allocations: SQLite has already started\n");
        std::abort();
    }
}

std::uint64_t bench::SqliteAllocationCount() {
    return g_sqliteAllocations.load(std::memory_order_relaxed);
}
