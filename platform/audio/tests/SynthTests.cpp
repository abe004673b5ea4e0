#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class EveryEffect : public ::testing::TestWithParam<EnumName<Effect>> {};

TEST_P(EveryEffect, HasItsLengthPeaksWithoutClippingAndIsNotSilent) {
    const Effect effect = GetParam().value;
    for (int rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        const std::vector<float> s = Synthesize(effect, rate);
        EXPECT_NEAR(static_cast<float>(s.size()) / rate, EffectSeconds(effect), 1.f / rate);
        EXPECT_GT(EffectSeconds(effect), 0.05f);
        EXPECT_LT(EffectSeconds(effect), 1.f); // short: a cue, not music
        EXPECT_NEAR(Peak(s), kEffectPeak, 1e-4f);
        EXPECT_GT(Rms(s), 0.02f) << "audible, not a lone spike";
        for (float v : s)
            ASSERT_TRUE(std::isfinite(v));
        // Starts and ends in silence, so starting or cutting it does not click.
        EXPECT_LT(std::fabs(s.front()), 1e-3f);
        EXPECT_LT(std::fabs(s.back()), 1e-2f);
    }
}

TEST_P(EveryEffect, IsTheSameOnEveryCall) {
    EXPECT_EQ(Synthesize(GetParam().value, 48000), Synthesize(GetParam().value, 48000));
}

INSTANTIATE_TEST_SUITE_P(Synth, EveryEffect, ::testing::ValuesIn(kEffectNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, EffectsSoundDifferent) {
    // Each cue must be told apart by ear; two identical recordings would mean a
    // case fell through to another's generator.
    for (std::size_t a = 0; a < kEffectCount; ++a)
        for (std::size_t b = a + 1; b < kEffectCount; ++b)
            EXPECT_NE(Synthesize(static_cast<Effect>(a), 48000),
                      Synthesize(static_cast<Effect>(b), 48000))
                << kEffectNames[a].name << " vs " << kEffectNames[b].name;
}

} // namespace
} // namespace platform
