#include "app/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

std::string DataFolderProblem(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) return "it is empty; name a folder, or leave the option out for the default";
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (fs::exists(status) && !fs::is_directory(status)) return "it is not a folder";
    if (!fs::exists(status)) {
        fs::create_directories(dir, error);
        if (error) return "it cannot be made: " + error.message();
    }
    // Writing is what the store needs; a folder that only reads (a system
    // folder, /proc) fails here rather than at the first save.
    const fs::path probe = dir / ".gatherton-write-check";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file)
        return std::string("no file can be made in it (") + std::strerror(errno) +
               "), so nothing would be saved";
    std::fclose(file);
    fs::remove(probe, error);
    return {};
}

LogFile OpenLogFile(const std::filesystem::path& dir) {
    LogFile file(std::fopen((dir / kLogFileName).c_str(), "w"));
    if (file) std::setvbuf(file.get(), nullptr, _IOLBF, 0);
    return file;
}

} // namespace app
