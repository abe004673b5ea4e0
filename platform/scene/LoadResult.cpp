#include "platform/scene/LoadResult.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace platform {

LoadResult ReadTextFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadResult::Fail(fmt::format("{}: cannot open", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return LoadResult::Fail(fmt::format("{}: cannot read", file.string()));
    out = std::move(text).str();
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
    try {
        out = Json::parse(text);
        return LoadResult::Ok();
    } catch (const Json::parse_error& e) {
        // The parser reports a byte offset; count lines and columns from it.
        const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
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
        // Drop the library's "[json.exception.parse_error.101] parse error at line L, column C: ".
        std::string what = e.what();
        if (const auto colon = what.find(": "); colon != std::string::npos)
            what = what.substr(colon + 2);
        return LoadResult::Fail(
            fmt::format("{}:{}:{}: malformed JSON: {}", file, line, column, what));
    }
}

} // namespace platform
