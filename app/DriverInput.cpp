/*
 * Takes bytes from a stream into a line of limited size, then parses such a line after checking
 * its nesting. Results come back as an enum and a message, so a caller tests values instead of
 * catching exceptions.
 */
#include "app/DriverInput.h"

#include "platform/scene/JsonDepth.h"

#include <fmt/format.h>

#include <istream>
#include <streambuf>

namespace app {

LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return LineRead::End;
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
            // Reading the buffer directly leaves the stream's state alone, so it is set by hand. A
            // last line "ab" without a newline is returned first; the next call then gives End.
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        const char ch = std::char_traits<char>::to_char_type(c);
        if (ch == '\n') break;
        // With a limit of 4, "abcd" fits, while "abcdef" keeps "abcd" and the rest is read and
        // dropped.
        if (line.size() < maxBytes)
            line.push_back(ch);
        else
            tooLong = true;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

std::string ParseBoundedJson(std::string_view line, int maxDepth, Json& out) {
    // The parser reads a NUL byte as the end of the input and would drop the rest.
    if (line.find('\0') != std::string_view::npos) return "not JSON: a NUL byte";
    // Scans the text first, so deep nesting is refused before parsing.
    if (platform::FindTooDeep(line, maxDepth))
        return fmt::format("arrays and objects nest more than {} deep", maxDepth);
    try {
        out = Json::parse(line);
        return {};
    } catch (const Json::parse_error& e) {
        return fmt::format("not JSON: {}", e.what());
    } catch (const Json::out_of_range& e) {
        return fmt::format("a number out of range: {}", e.what());
    } catch (const Json::exception& e) {
        return fmt::format("unreadable: {}", e.what());
    } catch (const std::exception& e) {
        return fmt::format("unreadable: {}", e.what());
    }
}

} // namespace app
