// The exchanger: wheat for money while something stands in its volume, at
// intervals that shrink with every swap and start over on every entry.

#include "ShopField.h"

#include <limits>

using namespace game;
using namespace game::testing;

namespace {

struct ExchangerRun : ShopField {
    // Stays in the volume for `frames` frames; returns the gaps, in frames,
    // between the swaps (a swap shows as money arriving).
    std::vector<int> SwapGaps(int frames) {
        MoveTo(kExchangerAt);
        std::vector<int> gaps;
        int last = -1;
        for (int f = 0; f < frames; ++f) {
            const std::int32_t before = Count(ResourceType::Money);
            Frames(1);
            if (Count(ResourceType::Money) == before) continue;
            EXPECT_EQ(Count(ResourceType::Money) - before, trade.Add) << "one swap a frame";
            if (last >= 0) gaps.push_back(f - last);
            last = f;
        }
        return gaps;
    }
    void Leave() {
        MoveTo(kAway);
        Frames(1);
    }
};

TEST_F(ExchangerRun, SwapsComeFasterAndFaster) {
    reduceTimer = 1.f; // each interval 0.25 s (one frame) shorter than the last
    Start();
    Hold(ResourceType::Wheat, 100);
    const std::vector<int> gaps = SwapGaps(40);
    // An interval of t seconds lasts t / 0.25 + 2 frames: the count-down is
    // checked below 0, so it runs through 0 and one more frame.
    ASSERT_GE(gaps.size(), 8u);
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 8),
              (std::vector<int>{6, 5, 4, 3, 2, 1, 1, 1}));
    EXPECT_LT(exchanger->currentReduceValue, 0.f) << "the interval has no lower bound";
}

TEST_F(ExchangerRun, WithoutShrinkingTheIntervalStaysAtItsStart) {
    Start();
    Hold(ResourceType::Wheat, 100);
    EXPECT_EQ(SwapGaps(30), (std::vector<int>{6, 6, 6, 6}));
}

TEST_F(ExchangerRun, ReenteringStartsTheIntervalOver) {
    reduceTimer = 1.f;
    Start();
    Hold(ResourceType::Wheat, 100);
    SwapGaps(20);
    Leave();
    const std::int32_t money = Count(ResourceType::Money);
    Frames(10);
    EXPECT_EQ(Count(ResourceType::Money), money) << "nothing is swapped from outside";
    EXPECT_FALSE(exchanger->isTriggerEnable);
    const std::vector<int> gaps = SwapGaps(20);
    ASSERT_GE(gaps.size(), 3u);
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 3), (std::vector<int>{6, 5, 4}));
}

TEST_F(ExchangerRun, ASwapTradesWholeAmountsAndSavesBoth) {
    Start();
    Hold(ResourceType::Wheat, 5);
    saved.clear();
    MoveTo(kExchangerAt);
    Frames(2); // the first swap comes on the second frame inside
    EXPECT_EQ(Count(ResourceType::Wheat), 3);
    EXPECT_EQ(Count(ResourceType::Money), 3);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(CountIn(saved[0], ResourceType::Wheat), 3);
    EXPECT_EQ(CountIn(saved[0], ResourceType::Money), 3);
    EXPECT_EQ(Flying(ResourceType::Wheat), 1u);

    Frames(12); // two more swap times: one more swap, then 1 wheat is short of 2
    EXPECT_EQ(Count(ResourceType::Wheat), 1);
    EXPECT_EQ(Count(ResourceType::Money), 6);
    Hold(ResourceType::Wheat, 2);
    Frames(6); // the timers ran on while short; the next swap finds enough
    EXPECT_EQ(Count(ResourceType::Wheat), 0);
    EXPECT_EQ(Count(ResourceType::Money), 9);
}

// A swap whose money the counter cannot take whole keeps the wheat.
TEST_F(ExchangerRun, NearTheMoneyTopASwapThatWouldBeCutOffKeepsTheWheat) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    Start();
    Hold(ResourceType::Wheat, 10);
    Hold(ResourceType::Money, kTop - trade.Add - 1);
    MoveTo(kExchangerAt);
    Frames(2);
    EXPECT_EQ(Count(ResourceType::Money), kTop - 1) << "one swap fits";
    EXPECT_EQ(Count(ResourceType::Wheat), 10 - trade.Reduce);
    Frames(24);
    EXPECT_EQ(Count(ResourceType::Money), kTop - 1);
    EXPECT_EQ(Count(ResourceType::Wheat), 10 - trade.Reduce) << "nothing taken for nothing";
    EXPECT_EQ(Flying(ResourceType::Wheat), 0u);
}

} // namespace
