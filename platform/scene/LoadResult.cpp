#include "platform/scene/LoadResult.h"

#include "platform/scene/JsonDepth.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// "LINE:COLUMN" of the byte at `offset` (1-based both).
std::string LineColumnAt(const std::string& text, std::size_t offset) {
    const std::size_t end = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

// The library's message without its "[json.exception.parse_error.101] parse
// error at line L, column C: " prefix (the caller gives the place itself).
std::string LibraryMessage(const char* what, bool dropPlace) {
    std::string message = what;
    if (const auto bracket = message.find("] ");
        message.starts_with("[json.exception.") && bracket != std::string::npos)
        message = message.substr(bracket + 2);
    if (dropPlace)
        if (const auto colon = message.find(": "); colon != std::string::npos)
            message = message.substr(colon + 2);
    return message;
}

// Finds the byte offset of the first error the library reports for `text`
// (errors other than parse errors carry no place of their own).
std::optional<std::size_t> ErrorOffset(const std::string& text) {
    struct Recorder : nlohmann::json_sax<Json> {
        std::optional<std::size_t> offset;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t position, const std::string& token,
                         const nlohmann::detail::exception&) override {
            // The position is past the token: point at its start.
            offset = position >= token.size() ? position - token.size() : 0;
            return false;
        }
    } recorder;
    try {
        Json::sax_parse(text, &recorder);
    } catch (const Json::exception&) {
    }
    return recorder.offset;
}

} // namespace

LoadResult ReadTextFile(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes)
        return LoadResult::Fail(fmt::format("{}: {} bytes, more than a file may hold ({})",
                                            file.string(), size, kMaxFileBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadResult::Fail(fmt::format("{}: cannot open", file.string()));
    // Read in pieces up to one byte past the bound: a file that grew since, or
    // one without a size (a pipe), is still bounded.
    std::string text;
    char piece[1 << 16];
    while (in && text.size() <= kMaxFileBytes) {
        in.read(piece, sizeof piece);
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return LoadResult::Fail(fmt::format("{}: cannot read", file.string()));
    if (text.size() > kMaxFileBytes)
        return LoadResult::Fail(
            fmt::format("{}: more bytes than a file may hold ({})", file.string(), kMaxFileBytes));
    out = std::move(text);
    return LoadResult::Ok();
}

LoadResult ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& text) {
    if (auto r = ReadTextFile(file, text); !r) return r;
    return ParseJson(text, file.string(), out);
}

LoadResult ReadJsonFile(const std::filesystem::path& file, Json& out) {
    std::string text;
    return ReadJsonFile(file, out, text);
}

LoadResult ParseJson(const std::string& text, const std::string& file, Json& out) {
    if (text.size() > kMaxFileBytes)
        return LoadResult::Fail(fmt::format("{}: {} bytes, more than a file may hold ({})", file,
                                            text.size(), kMaxFileBytes));
    if (const auto at = FindTooDeep(text, kMaxJsonDepth))
        return LoadResult::Fail(fmt::format("{}:{}: malformed JSON: lists and objects nest deeper "
                                            "than {} levels",
                                            file, LineColumnAt(text, *at), kMaxJsonDepth));
    try {
        out = Json::parse(text);
        return LoadResult::Ok();
    } catch (const Json::parse_error& e) {
        // The parser reports a byte offset, one past the byte it stopped at.
        return LoadResult::Fail(fmt::format("{}:{}: malformed JSON: {}", file,
                                            LineColumnAt(text, e.byte == 0 ? 0 : e.byte - 1),
                                            LibraryMessage(e.what(), true)));
    } catch (const Json::exception& e) {
        // A number beyond double range ("1e400") and the like.
        const auto at = ErrorOffset(text);
        return LoadResult::Fail(fmt::format("{}{}: malformed JSON: {}", file,
                                            at ? ":" + LineColumnAt(text, *at) : std::string(),
                                            LibraryMessage(e.what(), false)));
    }
}

} // namespace platform
