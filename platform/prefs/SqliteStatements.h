#pragma once
// Small helpers over SQLite's statements, shared by the preference store's files.

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Runs a statement without parameters; fills `firstText` with the first column
// of the first row when there is one. SQLite's result code (SQLITE_OK when it ran).
int RunOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr);

// Binds text; an empty view may carry no pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);

} // namespace platform
