/*
 * Passes each log line through the tracing check, the innermost capture and the quiet check, then
 * prints what is left. Captures form a stack linked through the log's capture pointer.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Trace && !tracing_) return;
    // Comes before the quiet check, so a capture records information lines even on a quiet log.
    if (capture_) {
        capture_->lines_.push_back({level, std::string(text)});
        if (!capture_->echo_) return;
    }
    if (level != LogLevel::Error && quiet_) return;
    const char* prefix = level == LogLevel::Error   ? "error: "
                         : level == LogLevel::Trace ? "trace: "
                                                    : "";
    // The view need not be null-terminated, so %.*s is bounded by this int.
    const int length = static_cast<int>(text.size());
    if (file_) std::fprintf(file_, "%s%.*s\n", prefix, length, text.data());
    if (!file_ || level == LogLevel::Error)
        std::fprintf(stderr, "%s%.*s\n", prefix, length, text.data());
}

LogCapture::LogCapture(Log& log, bool echo) : log_(log), previous_(log.capture_), echo_(echo) {
    log_.capture_ = this;
}

// Captures must end in reverse order of creation, or the log keeps pointing at a dead one.
LogCapture::~LogCapture() {
    log_.capture_ = previous_;
}

// An empty fragment matches any recorded line.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

std::size_t LogCapture::CountErrors() const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.level == LogLevel::Error) ++n;
    return n;
}

} // namespace platform
