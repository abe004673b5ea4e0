#pragma once
// The engine log: information and error lines, written to stderr by default,
// and trace lines, which are off unless switched on (detail that would flood
// the log, such as a value written every frame). A program may send the
// information and trace lines to a file instead (SetFile): errors then go to
// both, stderr and the file. Tests install a LogCapture to read what was logged.

#include <fmt/format.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error, Trace };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture;

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines are formatted on the stack (a line longer than kLineBytes takes the
    // heap), so logging from a frame allocates nothing; information lines that
    // go nowhere (quiet, nothing capturing) are not formatted at all.
    template <class... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (quiet_ && !capture_) return;
        Format(LogLevel::Info, f, std::forward<Args>(args)...);
    }
    template <class... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
        Format(LogLevel::Error, f, std::forward<Args>(args)...);
    }

    // Formats and writes only while tracing is on: with it off a trace costs one
    // branch and allocates nothing, so it may sit on a per-frame path.
    template <class... Args> void Trace(fmt::format_string<Args...> f, Args&&... args) {
        if (!tracing_) return;
        Format(LogLevel::Trace, f, std::forward<Args>(args)...);
    }

    // Trace lines written while tracing is off are dropped.
    void Write(LogLevel level, std::string_view text);

    bool tracing() const { return tracing_; }
    void SetTracing(bool on) { tracing_ = on; }

    // Information lines are dropped when quiet; errors always go out.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }

    // Where information and trace lines go instead of stderr, and errors as well
    // as stderr; nullptr: stderr alone. The caller keeps the file open while set.
    void SetFile(std::FILE* file) { file_ = file; }
    std::FILE* file() const { return file_; }

    static constexpr std::size_t kLineBytes = 512;

private:
    friend class LogCapture;
    template <class... Args>
    void Format(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        fmt::basic_memory_buffer<char, kLineBytes> line;
        fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }

    std::FILE* file_ = nullptr;
    bool quiet_ = false;
    bool tracing_ = false;
    LogCapture* capture_ = nullptr;
};

// While alive, every line written to the log is recorded here (and, unless
// `echo` is set, not printed). Captures nest: the innermost one records.
class LogCapture {
public:
    explicit LogCapture(Log& log, bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    std::size_t CountErrors() const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    Log& log_;
    LogCapture* previous_;
    bool echo_;
    std::vector<LogLine> lines_;
};

} // namespace platform
