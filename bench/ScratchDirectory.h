#pragma once
// A fresh directory for a benchmark's files, removed at the end: under
// $GATHERTON_BENCH_DIR, or under the current directory. Not /tmp, which may be
// memory-backed and make a durable write look free.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace bench {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* prefix) {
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
