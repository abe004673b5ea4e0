/*
 * Runs a one-off statement from prepare to finalize, and binds borrowed text to the store's reused
 * statements.
 */
#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

namespace platform {

int RunOnce(sqlite3* db, const char* sql, std::string* firstText) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps through rows past the first as well, so the statement runs to its end; SQLITE_DONE
    // then becomes SQLITE_OK.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // No copy is made: the text must outlive the statement's use of it.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

} // namespace platform
