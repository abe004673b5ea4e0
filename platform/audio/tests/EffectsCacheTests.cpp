// The effects cache: a later start reads what the first synthesised, and any
// file that is not exactly what this game would write is made anew.

#include "platform/audio/EffectsCache.h"
#include "platform/audio/Synth.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder path and a captured log. The folder is not created here, so a
// test can also see it being made.
class EffectsCacheTest : public ::testing::Test {
protected:
    EffectsCacheTest() {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders; clearing the path removes what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() /
              ("gatherton-effects-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    ~EffectsCacheTest() override { fs::remove_all(dir); }

    // Compares the floats exactly, without a tolerance: the cache stores their raw bits and
    // synthesis repeats itself for the same rate.
    static void ExpectSynthesised(const EffectSamples& effects, int rate) {
        for (std::size_t i = 0; i < kEffectCount; ++i)
            EXPECT_EQ(effects[i], Synthesize(static_cast<Effect>(i), rate)) << "effect " << i;
    }

    fs::path dir;
    Log log;
    // Declared after log because it is built from it, and so is destroyed before it.
    LogCapture capture{log};
};

TEST_F(EffectsCacheTest, TheFirstStartWritesTheCacheAndLaterStartsReadTheSameSamples) {
    const EffectSamples first = LoadOrSynthesizeEffects(log, dir / "data", 48000);
    ExpectSynthesised(first, 48000);
    const fs::path file = EffectsCacheFile(dir / "data", 48000);
    ASSERT_TRUE(fs::exists(file)) << "the data folder is made when missing";
    EXPECT_TRUE(capture.Contains("synthesised the effects into"));
    const std::size_t linesAfterFirst = capture.lines().size();

    const EffectSamples second = LoadOrSynthesizeEffects(log, dir / "data", 48000);
    EXPECT_EQ(second, first);
    // The samples alone could not show this, since synthesising again would give equal ones; the
    // unchanged line count is what proves the file was read.
    EXPECT_EQ(capture.lines().size(), linesAfterFirst) << "reading the cache says nothing";
    // Another rate is another file.
    ExpectSynthesised(LoadOrSynthesizeEffects(log, dir / "data", 22050), 22050);
    EXPECT_TRUE(fs::exists(EffectsCacheFile(dir / "data", 22050)));
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST_F(EffectsCacheTest, AFileThatIsNotExactlyTheCacheIsMadeAnew) {
    const fs::path file = EffectsCacheFile(dir, 48000);
    (void)LoadOrSynthesizeEffects(log, dir, 48000);
    const auto size = fs::file_size(file);
    // clang-format off
    struct Case { const char* what; std::uintmax_t cutTo; long flipAt; bool addByte; };
    // The cuts and the added byte change the file's size, so they are refused before the file is
    // opened. The two flips keep the size and reach the decoder: offset 10 lies in the key, which
    // follows the 8 bytes of magic, and size - 9 falls in the third sample from the end, which
    // only the checksum can catch.
    const Case cases[] = {
        {"cut inside its header",          20,       -1, false},
        {"cut inside the samples",         size / 2, -1, false},
        {"a sample changed",               size,     static_cast<long>(size) - 9, false},
        {"a byte of its key changed",      size,     10, false},
        {"a byte added at the end",        size,     -1, true},
        {"empty",                          0,        -1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case starts from the whole file the previous one left behind, so cutting to `size`
        // changes nothing.
        fs::resize_file(file, c.cutTo);
        if (c.flipAt >= 0) {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(c.flipAt);
            // XOR with a nonzero value always changes the byte, whatever it held.
            const char b = static_cast<char>(f.get() ^ 0x5a);
            f.seekp(c.flipAt);
            f.put(b);
        }
        if (c.addByte) std::ofstream(file, std::ios::app | std::ios::binary).put('x');
        capture.Clear();
        ExpectSynthesised(LoadOrSynthesizeEffects(log, dir, 48000), 48000);
        EXPECT_TRUE(capture.Contains("synthesised the effects")) << c.what;
        EXPECT_EQ(fs::file_size(file), size) << c.what << ": not written anew";
        // Whole again: the next start reads it.
        capture.Clear();
        ExpectSynthesised(LoadOrSynthesizeEffects(log, dir, 48000), 48000);
        EXPECT_FALSE(capture.Contains("synthesised")) << c.what;
    }
}

TEST_F(EffectsCacheTest, WithoutAUsableFolderTheEffectsAreMadeInMemory) {
    // No folder given: nothing said, nothing written.
    ExpectSynthesised(LoadOrSynthesizeEffects(log, {}, 48000), 48000);
    // An empty directory skips both the read and the write, and with them the log lines.
    EXPECT_TRUE(capture.lines().empty());
    // A folder that cannot be made (a file is in its place): said once, game goes on.
    fs::create_directories(dir);
    // With a plain file as the parent, creating the folder fails, so the write gives up before
    // opening anything. The samples must still be right and the failure must not be logged as an
    // error.
    std::ofstream(dir / "blocked") << "a file";
    ExpectSynthesised(LoadOrSynthesizeEffects(log, dir / "blocked" / "data", 48000), 48000);
    EXPECT_TRUE(capture.Contains("cannot keep the effects"));
    EXPECT_EQ(capture.CountErrors(), 0u);
}

} // namespace
} // namespace platform
