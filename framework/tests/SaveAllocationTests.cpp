// Saving the player record in play allocates nothing of ours: every credited
// piece saves it inside the frame. This program replaces the global operator
// new to count allocations (the benchmarks' counter), which is why it is a
// program of its own. SQLite allocates through malloc, which is not counted.

#include "SaveScene.h"

#include "testing/AllocationCounter.h"

#include "framework/SaveExtension.h"

#include "platform/prefs/tests/TempDirectory.h"

#include <gtest/gtest.h>

using namespace Corvane;
using namespace Corvane::Testing;

namespace {

TEST(SaveAllocations, SavingOnEveryCreditAllocatesNothingAfterTheFirstSave) {
    platform::test::TempDirectory dir;
    GameConfig config;
    SaveScene run(dir.path(), config);
    PlayerData& p = run.player();
    // The record as play has it: the owning systems' lists, a few ids.
    p.EnsureResourceCounters();
    p.EnsureHelperUpgradeLevels();
    p.destoyedResource = {88123, 5};
    p.BuyPlayerSaveId = std::vector<std::int32_t>{9000001};
    run.bootstrap->SaveGame();

    // Counters climbing past 23 and 255, where their CBOR takes a byte more.
    const std::uint64_t before = bench::AllocationCount();
    for (int credit = 1; credit <= 600; ++credit) {
        ++(*p.ResourceConfigurations)[static_cast<std::size_t>(credit % 2)].AmountResource;
        run.bootstrap->SaveGame();
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(run.log.CountErrors(), 0u);
    EXPECT_EQ((*p.ResourceConfigurations)[0].AmountResource, 300);
    EXPECT_EQ(run.store->GetString("saveKey"), SaveExtension::ToText(p));
}

} // namespace
