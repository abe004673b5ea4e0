// Fuzz target: the outbox file's tail read at start, from any bytes on disk to
// the number of its last whole line.
//
// What must hold for every input:
// - nothing crashes, throws or hangs (the sanitizers watch memory and UB);
// - afterwards the file is empty or ends with a line break: a partial last
//   line is cut off, nothing else is changed;
// - reading again gives the same number and changes nothing more.

#include "game/publisher/AnalyticsOutbox.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path& File() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() /
                                  ("outbox_tail_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    static const std::filesystem::path file = dir / "analytics.jsonl";
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    platform::Log log;
    log.SetQuiet(true);
    game::AnalyticsOutbox outbox(log, File());
    const std::uint64_t last = outbox.LastSequence();
    const std::string after = Read(File());
    Require(after.empty() || after.back() == '\n');
    Require(bytes.compare(0, after.size(), after) == 0);
    game::AnalyticsOutbox again(log, File());
    Require(again.LastSequence() == last);
    Require(Read(File()) == after);
    return 0;
}
