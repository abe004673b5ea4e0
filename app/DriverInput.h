#pragma once
// Reading driver lines safely: a bounded line reader and a bounded JSON parse.
// What comes in is untrusted, so neither builds anything larger or deeper than
// the limits allow, and neither throws on what the bytes hold.

#include "platform/scene/FieldContext.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace app {

using platform::Json;

enum class LineRead {
    Line,    // `line` holds the next line, without its newline
    TooLong, // the line was longer than the bound: skipped to its end, `line` holds its start
    End,     // nothing was left to read
};

// Reads up to the next '\n' (or the end of input), keeping at most `maxBytes`.
LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes);

// Parses one line into `out`, refusing nesting deeper than `maxDepth` before the
// tree gets that deep. Returns an empty string on success, otherwise why the
// line was refused (out is then unspecified).
std::string ParseBoundedJson(std::string_view line, int maxDepth, Json& out);

} // namespace app
