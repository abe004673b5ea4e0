#pragma once
// The data folder of a run: checked when the command line names it, and the
// home of the run's log file (information lines stay off the terminal unless
// --verbose asks for them).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace app {

// Why `dir` cannot hold the game's files, or "" when it can: it is made when
// missing, and a file is made and removed in it. An empty path is a problem too
// (an empty --data-dir would otherwise fall back to the default folder unseen).
std::string DataFolderProblem(const std::filesystem::path& dir);

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using LogFile = std::unique_ptr<std::FILE, FileCloser>;

inline constexpr const char* kLogFileName = "gatherton.log";

// DATA_DIR/gatherton.log, started afresh and written line by line (a killed run
// keeps what it wrote); null when it cannot be opened.
LogFile OpenLogFile(const std::filesystem::path& dir);

} // namespace app
