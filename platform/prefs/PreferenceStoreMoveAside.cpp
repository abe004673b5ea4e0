// PreferenceStore, keeping a damaged store file aside: it is moved, with its journal files, under
// a new name next to it, never deleted, so the player's data can still be read.
#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// SQLite keeps a store's recent changes in files next to it; they belong to the
// store and must move with it (a stale write-ahead log next to a fresh store
// would be replayed into it).
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

} // namespace

fs::path PreferenceStore::MoveAside() {
    const std::string stamp = UtcStamp();
    std::error_code ec;
    // A name that neither the store nor any of its companions uses yet.
    fs::path target;
    for (int n = 0; n < 1000 && target.empty(); ++n) {
        fs::path candidate = path_;
        candidate += fmt::format(".damaged-{}{}", stamp, n ? fmt::format("-{}", n) : "");
        bool taken = fs::symlink_status(candidate, ec).type() != fs::file_type::not_found;
        for (const char* suffix : kCompanions)
            taken = taken || fs::symlink_status(WithSuffix(candidate, suffix), ec).type() !=
                                 fs::file_type::not_found;
        if (!taken) target = candidate;
    }
    if (target.empty()) return {};

    fs::rename(path_, target, ec);
    if (ec) {
        log_.Error("preference store: cannot move {} to {}: {}", path_.string(), target.string(),
                   ec.message());
        return {};
    }
    for (const char* suffix : kCompanions) {
        const fs::path from = WithSuffix(path_, suffix);
        if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            log_.Error("preference store: cannot move {} aside: {}", from.string(), ec.message());
            return {};
        }
    }
    return target;
}

} // namespace platform
