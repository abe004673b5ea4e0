/*
 * Appends finished lines through a file handle that is opened on the first write and closed by the
 * destructor or by Fail. Once Fail has set failed_, Append does nothing for the rest of the
 * object's life. LastSequence works on the file by its path, apart from that handle: it searches
 * back from the end for the last complete line, cuts off whatever follows it and returns that
 * line's number.
 */
#include "game/publisher/AnalyticsOutbox.h"

#include <nlohmann/json.hpp>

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
    if (file_) return true;
    if (path_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) {
            Fail("cannot make its folder", ec.value());
            return false;
        }
    }
    // Append mode keeps the lines of earlier runs and creates a missing file.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        Fail("cannot open it", errno);
        return false;
    }
    return true;
}

std::uint64_t AnalyticsOutbox::LastSequence() {
    if (path_.empty()) return 0;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec || size == 0) return 0;
    std::FILE* in = std::fopen(path_.c_str(), "rb");
    if (!in) return 0;
    // The tail is enough for the last line (lines are a few hundred bytes); a
    // longer one is read with a longer tail.
    std::string tail;
    std::uintmax_t from = 0;
    std::size_t end = std::string::npos, begin = std::string::npos;
    for (std::uintmax_t room = 8192;; room *= 4) {
        if (room > kLongestLine) {
            // No line this program writes is this long: the file is not ours as
            // written. Its calls are not written again (that could repeat them).
            std::fclose(in);
            log_.Error("analytics outbox \"{}\": no whole line in its last {} bytes; its last "
                       "number is taken as 0",
                       path_.string(), kLongestLine);
            return 0;
        }
        from = size > room ? size - room : 0;
        tail.resize(static_cast<std::size_t>(size - from));
        if (std::fseek(in, static_cast<long>(from), SEEK_SET) != 0 ||
            std::fread(tail.data(), 1, tail.size(), in) != tail.size()) {
            std::fclose(in);
            return 0;
        }
        end = tail.rfind('\n');
        // The break before the last whole line is needed too, to show that the line starts inside
        // the tail. When end is 0 nothing precedes it, and end - 1 would wrap round to npos and
        // search the whole tail again.
        begin =
            end == std::string::npos || end == 0 ? std::string::npos : tail.rfind('\n', end - 1);
        if (from == 0 || begin != std::string::npos) break;
    }
    std::fclose(in);
    // The file's length up to and including its last break. In a file of 100 bytes with its last
    // break at offset 79, keep is 80 and 20 bytes go; with no break at all keep is 0 and the file
    // is emptied.
    const std::uintmax_t keep = end == std::string::npos ? 0 : from + end + 1;
    if (keep < size) {
        log_.Info("analytics outbox \"{}\": its last line was cut short; {} bytes cut off, its "
                  "call is written again",
                  path_.string(), size - keep);
        std::filesystem::resize_file(path_, keep, ec);
        if (ec) {
            Fail("cannot cut off its partial last line", ec.value());
            return 0;
        }
    }
    if (end == std::string::npos) return 0;
    const std::size_t start = begin == std::string::npos ? 0 : begin + 1;
    // Exceptions are off: a malformed line parses to a discarded value, which fails is_object and
    // gives 0.
    const nlohmann::json json =
        nlohmann::json::parse(std::string_view(tail).substr(start, end - start), nullptr, false);
    if (!json.is_object() || !json.contains("seq") || !json["seq"].is_number_unsigned()) return 0;
    return json["seq"].get<std::uint64_t>();
}

void AnalyticsOutbox::Append(std::string_view line) {
    if (failed_ || path_.empty() || !Open()) return;
    // A short write may leave errno untouched; clearing it keeps an older error out of the
    // message.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written) Fail("cannot write to it", errno);
}

void AnalyticsOutbox::Fail(std::string_view what, int error) {
    failed_ = true;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    log_.Error("analytics outbox \"{}\": {} ({}); no more calls are written this run",
               path_.string(), what, error ? std::strerror(error) : "unknown error");
}

} // namespace game
