// PreferenceStore, reading values: one prepared statement, bound and reset for each key.
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/SqliteStatements.h"

#include <sqlite3.h>

#include <limits>

namespace platform {

// On true, `get_` stays stopped on the row so the caller can read its columns; whatever the
// result, the caller must then call EndRead.
bool PreferenceStore::FindRow(std::string_view key) const {
    if (!get_) return false;
    BindText(get_, 1, key);
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return true;
    // A failed read is logged, then looks like a missing key to the caller, so the getters fall
    // back to the default.
    if (rc != SQLITE_DONE)
        log_.Error("preference store: cannot read '{}' from {}: {}", key, path_.string(),
                   sqlite3_errmsg(db_));
    return false;
}

// A statement left on its row keeps SQLite's read transaction open, and a checkpoint could then
// not empty the log. Resetting keeps the bound key, so the bindings are cleared separately.
void PreferenceStore::EndRead() const {
    if (!get_) return;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        // SQLite integers have 64 bits: a stored 3000000000 exceeds the int maximum of 2147483647
        // and gives the default instead of wrapping to a negative number.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            result = static_cast<int>(v);
    }
    EndRead();
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    // The type is checked before sqlite3_column_double, which would convert: a stored integer 1
    // gives the default, not 1.0.
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_FLOAT)
        result = static_cast<float>(sqlite3_column_double(get_, 0));
    EndRead();
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    if (FindRow(key) && sqlite3_column_type(get_, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        // Taking the length from SQLite keeps text with embedded zero bytes whole. The copy must
        // come before EndRead, whose reset invalidates `text`.
        result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
    }
    EndRead();
    return result;
}

// True for a value of whatever type, so GetInt may still give its default for a key found here.
bool PreferenceStore::HasKey(std::string_view key) const {
    const bool found = FindRow(key);
    EndRead();
    return found;
}

std::optional<PreferenceEntry> PreferenceStore::GetEntry(std::string_view key) const {
    std::optional<PreferenceEntry> entry;
    if (FindRow(key)) {
        entry.emplace();
        switch (sqlite3_column_type(get_, 0)) {
        case SQLITE_INTEGER:
            entry->type = PreferenceEntry::Type::Integer;
            entry->integer = sqlite3_column_int64(get_, 0);
            break;
        case SQLITE_FLOAT:
            entry->type = PreferenceEntry::Type::Float;
            entry->real = sqlite3_column_double(get_, 0);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_column_type(get_, 0) == SQLITE_TEXT;
            entry->type = text ? PreferenceEntry::Type::Text : PreferenceEntry::Type::Blob;
            // Asked for in the stored class, so SQLite converts nothing.
            const void* bytes = text ? static_cast<const void*>(sqlite3_column_text(get_, 0))
                                     : sqlite3_column_blob(get_, 0);
            // SQLite returns a null pointer for a zero-length blob; the entry then keeps its type
            // and no bytes are assigned.
            if (bytes)
                entry->bytes.assign(static_cast<const char*>(bytes),
                                    static_cast<std::size_t>(sqlite3_column_bytes(get_, 0)));
            break;
        }
        // A row holding NULL still gives an entry; an empty optional means no row, or a failed
        // read.
        default:
            entry->type = PreferenceEntry::Type::Null;
        }
    }
    EndRead();
    return entry;
}

} // namespace platform
