#pragma once
// AnalyticsOutbox: appends lines to one file, each flushed as it is written.
//
// The file (and its folder) is made on the first line. When it cannot be opened
// or a write fails (no such folder, disk full), one error naming the file goes to
// the log and nothing more is written this run: the game goes on without it. An
// outbox with no file keeps nothing.
//
// Each line is a JSON object ending in the call's sequence number ("seq", see
// AnalyticsRows). At start, LastSequence reads the number on the file's last
// whole line; a last line that a kill cut short is cut off first (its call is
// written again whole, from its row).

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace game {

class AnalyticsOutbox {
public:
    AnalyticsOutbox(platform::Log& log, std::filesystem::path file);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Writes `line` and a line break, then flushes.
    void Append(std::string_view line);

    // The "seq" of the last whole line (0 when the file is missing or empty, or
    // its last line carries none), after cutting off a partial last line.
    // Reads at most the file's last kLongestLine bytes.
    std::uint64_t LastSequence();
    static constexpr std::uintmax_t kLongestLine = std::uintmax_t{1} << 20;

    const std::filesystem::path& file() const { return path_; }
    // True once a line could not be written.
    bool failed() const { return failed_; }

private:
    bool Open();
    void Fail(std::string_view what, int error);

    platform::Log& log_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace game
