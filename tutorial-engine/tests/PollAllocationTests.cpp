// Polling a live step that saves nothing costs nothing: no allocation and no SQL
// transaction, frame after frame. This program replaces the global operator new
// to count allocations (the benchmarks' counter), which is why it is a program
// of its own. SQLite allocates through malloc, which is not counted; the store
// counts the SQL transactions it opens.

#include "TutorialTestKit.h"

#include "testing/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Snippets::Tutorial::Testing;

TEST(TutorialPollCost, APollThatSavesNothingAllocatesNothingAndOpensNoTransaction) {
    platform::test::TempDirectory dir;
    const auto nodes = std::vector{MakeNode("Waiting", 2)};
    auto& step = Probe(nodes[0], 0);
    step.quiet = true;
    World w(dir.path(), nodes);
    w.system.Begin();
    for (int frame = 0; frame < 10; ++frame) // warm-up: the engine's own lists settle
        w.Frame();

    const std::uint64_t transactions = w.store.sqlTransactionCount();
    const std::uint64_t before = bench::AllocationCount();
    for (int frame = 0; frame < 600; ++frame)
        w.Frame();
    const std::uint64_t allocations = bench::AllocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(step.polls, 610);
    EXPECT_EQ(w.store.sqlTransactionCount(), transactions);
    EXPECT_EQ(w.store.transactionDepth(), 0);
}
