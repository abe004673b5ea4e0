#pragma once
// A fresh directory for one benchmark's files, removed afterwards. It lies under
// $GATHERTON_BENCH_DIR, or the current directory, and never under /tmp, which may
// be memory-backed and make fsync free.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

class ScratchDirectory {
public:
    // `prefix` starts the directory's name (prefix-XXXXXX).
    explicit ScratchDirectory(const char* prefix = "bench") {
        const char* base = std::getenv("GATHERTON_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base && *base ? base : ".") / (std::string(prefix) + "-XXXXXX"))
                .string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = std::filesystem::absolute(pattern);
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bench
