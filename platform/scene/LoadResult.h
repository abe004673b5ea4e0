#pragma once
// The outcome of reading a file from outside: empty error on success, else one
// message that names the file, the object path and the field where it can.

#include <filesystem>
#include <string>

#include "platform/scene/FieldContext.h"

namespace platform {

struct [[nodiscard]] LoadResult {
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static LoadResult Ok() { return {}; }
    static LoadResult Fail(std::string message) { return {std::move(message)}; }
};

// Bounds on every file read from outside: its size, and how deep its lists
// and objects nest (checked before the text is parsed).
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
inline constexpr int kMaxJsonDepth = 512;

// Reads a whole file: "FILE: cannot open" / "FILE: cannot read" / "FILE: ...
// more than a file may hold" on failure.
LoadResult ReadTextFile(const std::filesystem::path& file, std::string& out);
// Reads and parses a JSON file. Failures: those of ReadTextFile, or
// "FILE:LINE:COLUMN: malformed JSON: <what the parser found>" (nesting deeper
// than kMaxJsonDepth, a number beyond double range, any error of the library).
LoadResult ReadJsonFile(const std::filesystem::path& file, Json& out);
// The same, keeping the text (for messages that give a line).
LoadResult ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& text);
// The same for text already in memory; `file` only names it in messages.
LoadResult ParseJson(const std::string& text, const std::string& file, Json& out);

} // namespace platform
