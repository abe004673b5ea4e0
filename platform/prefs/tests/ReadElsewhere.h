#pragma once
// What another connection to a store file reads under a key: what another
// process would see, so what has been committed. "<none>" when the key is absent.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace platform::test {

inline std::string ReadElsewhere(const std::filesystem::path& file, const char* key) {
    sqlite3* other = nullptr;
    std::string out = "<none>";
    if (sqlite3_open(file.c_str(), &other) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(other, "SELECT value FROM preferences WHERE key = ?1", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(other);
    return out;
}

} // namespace platform::test
