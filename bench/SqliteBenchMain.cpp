// The main of a benchmark program that uses SQLite: SQLite's allocations are
// counted from before it starts (see SqliteAllocations.h), then the benchmarks run.

#include "SqliteAllocations.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    bench::CountSqliteAllocations(); // before anything starts SQLite
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
