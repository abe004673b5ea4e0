/*
 * Appends text lines to a file that is opened only when the first line arrives. Append goes
 * through Open each time, and every failure ends in Fail, which sets the flag that makes later
 * Appends return at once.
 */
#include "game/publisher/AnalyticsOutbox.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace game {

AnalyticsOutbox::AnalyticsOutbox(platform::Log& log, std::filesystem::path file)
    : log_(log), path_(std::move(file)) {}

AnalyticsOutbox::~AnalyticsOutbox() {
    if (file_) std::fclose(file_);
}

bool AnalyticsOutbox::Open() {
    // Later lines reuse the open handle.
    if (file_) return true;
    if (path_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) {
            Fail("cannot make its folder", ec.value());
            return false;
        }
    }
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        Fail("cannot open it", errno);
        return false;
    }
    return true;
}

void AnalyticsOutbox::Append(std::string_view line) {
    if (failed_ || path_.empty() || !Open()) return;
    // Cleared so that a failure which sets no code is logged as "unknown error", not with a stale
    // one.
    errno = 0;
    // The flush is part of the test because buffered writes can succeed before the disk refuses
    // them.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written) Fail("cannot write to it", errno);
}

void AnalyticsOutbox::Fail(std::string_view what, int error) {
    failed_ = true;
    // Null when opening itself failed.
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    log_.Error("analytics outbox \"{}\": {} ({}); no more calls are written this run",
               path_.string(), what, error ? std::strerror(error) : "unknown error");
}

} // namespace game
