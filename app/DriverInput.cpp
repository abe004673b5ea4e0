#include "app/DriverInput.h"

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
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        const char ch = std::char_traits<char>::to_char_type(c);
        if (ch == '\n') break;
        if (line.size() < maxBytes)
            line.push_back(ch);
        else
            tooLong = true;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

namespace {
// Thrown out of the parser's callback: the tree is dropped as it unwinds, so no
// deeper level is ever built.
struct TooDeep {};
} // namespace

std::string ParseBoundedJson(std::string_view line, int maxDepth, Json& out) {
    // The callback sees the number of levels already open when a new one starts.
    const auto bound = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    // The parser reads a NUL byte as the end of the input and would drop the rest.
    if (line.find('\0') != std::string_view::npos) return "not JSON: a NUL byte";
    try {
        out = Json::parse(line, bound);
        return {};
    } catch (const TooDeep&) {
        return fmt::format("arrays and objects nest more than {} deep", maxDepth);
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
