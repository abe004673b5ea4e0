/*
 * Checks the random generator's ranges and repeatability, then how a log filters lines by level
 * and routes them to captures, a file and the terminal. Each test builds its own generators,
 * engines or logs, so the tests share no state and can run in any order. Fixed seeds make the
 * random tests repeat exactly.
 */
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace platform;

TEST(Random, FloatRangesIncludeBothEndsIntegerRangesExcludeTheUpper) {
    Random r(1);
    std::set<int> ints;
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 200000; ++i) {
        // With a span of 3, 2^32 % 3 is 1, so the single draw 4294967295 is rejected and redrawn.
        ints.insert(r.Range(3, 6));
        const float v = r.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_EQ(r.Range(4, 4), 4);
    // Empty and reversed bounds return min before the span is computed; a span of 0 would
    // otherwise divide by zero.
    EXPECT_EQ(r.Range(5, 2), 5);
    const float f = r.Range(2.f, 2.f);
    EXPECT_EQ(f, 2.f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    Engine e1({.seed = 9}), e2({.seed = 9});
    EXPECT_EQ(e1.random().Value(), e2.random().Value());
}

TEST(Log, CaptureRecordsLevelsAndNests) {
    Log log;
    LogCapture outer(log);
    log.Info("hello {}", 1);
    {
        LogCapture inner(log);
        log.Error("bad thing in {}", "file.json");
        EXPECT_TRUE(inner.ContainsError("file.json"));
        EXPECT_EQ(inner.CountErrors(), 1u);
    }
    EXPECT_TRUE(outer.Contains("hello 1"));
    // The inner capture alone receives lines logged while it is alive.
    EXPECT_FALSE(outer.Contains("bad thing"));
    EXPECT_EQ(outer.lines().front().level, LogLevel::Info);
}

TEST(Log, TraceLinesAreDroppedUntilTracingIsSwitchedOn) {
    Log log;
    LogCapture capture(log);
    EXPECT_FALSE(log.tracing()) << "off by default";
    log.Trace("step {}", 1);
    // Tracing off must also drop lines that bypass Trace().
    log.Write(LogLevel::Trace, "written directly");
    EXPECT_TRUE(capture.lines().empty());
    log.SetTracing(true);
    log.Trace("step {}", 2);
    // Stops the test here on a mismatch, since the next checks index the first line.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Trace);
    EXPECT_EQ(capture.lines()[0].text, "step 2");
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST(Log, WithAFileInformationGoesThereAndErrorsGoToTheTerminalToo) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Log log;
    log.SetFile(file);
    ::testing::internal::CaptureStderr();
    log.Info("started {}", 1);
    log.Error("broken {}", 2);
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    // Detached before fclose, because the log outlives the stream.
    log.SetFile(nullptr);
    EXPECT_EQ(terminal, "error: broken 2\n");
    // C requires repositioning between writing and reading the same stream.
    std::rewind(file);
    char buffer[128] = {};
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, read), "started 1\nerror: broken 2\n");
}
