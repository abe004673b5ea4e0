/*
 * Builds one JSON object as text in a reused buffer, without making a JSON tree. The calls must
 * come in order: Begin writes up to the "data" key and its colon, exactly one NoData or Data call
 * supplies the value, and End adds the last two members and the closing brace. Nothing checks this
 * order, and a skipped or repeated step gives malformed JSON. Keys and texts go through
 * AppendJsonString, which repairs invalid UTF-8 with the help of ValidSequence.
 */
#include "game/publisher/CallLine.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

void Append(fmt::memory_buffer& out, std::string_view text) {
    out.append(text.data(), text.data() + text.size());
}

void AppendKey(fmt::memory_buffer& out, std::string_view key) {
    AppendJsonString(out, key);
    out.push_back(':');
}

// The length of the valid UTF-8 sequence at the start of `s`, or 0 when it
// starts with an invalid one; then `bad` is how many bytes the replacement
// covers: the lead byte and the continuation bytes that fit it (the byte that
// broke the sequence is read again on its own).
std::size_t ValidSequence(std::string_view s, std::size_t& bad) {
    // `s` must not be empty, as its first byte is read at once. The cast to unsigned char matters:
    // where char is signed, bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // no overlong forms
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        // Reached by a stray continuation byte (0x80 to 0xBF) and by leads that no valid sequence
        // has: 0xC0, 0xC1 and 0xF5 upwards.
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        // Text that ends too early counts as broken as well. For E2 82 41 the lead asks for three
        // bytes, 82 fits and 41 does not, so bad is 2: one replacement covers E2 82, and 41 is
        // then read as "A". Since i starts at 1, bad is at least 1 and the caller moves forward.
        if (i >= s.size() || byte(i) < lo || byte(i) > hi) {
            bad = i;
            return 0;
        }
    }
    return length;
}

} // namespace

void AppendJsonString(fmt::memory_buffer& out, std::string_view text) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            Append(out, "\\\"");
            break;
        case '\\':
            Append(out, "\\\\");
            break;
        case '\b':
            Append(out, "\\b");
            break;
        case '\f':
            Append(out, "\\f");
            break;
        case '\n':
            Append(out, "\\n");
            break;
        case '\r':
            Append(out, "\\r");
            break;
        case '\t':
            Append(out, "\\t");
            break;
        default:
            if (c < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
            } else if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else {
                std::size_t bad = 0;
                const std::size_t length = ValidSequence(text.substr(i), bad);
                if (length > 0) {
                    Append(out, text.substr(i, length));
                    i += length;
                } else {
                    Append(out, "\xEF\xBF\xBD");
                    i += bad;
                }
                // i already stands after the sequence; leaving the switch normally would add one
                // more and skip a byte.
                continue;
            }
        }
        ++i;
    }
    out.push_back('"');
}

void AppendJsonNumber(fmt::memory_buffer& out, double value) {
    // JSON has no form for infinity or NaN, and the digit writer below expects a finite value.
    if (!std::isfinite(value)) {
        Append(out, "null");
        return;
    }
    // The dump's own digits: its float writer, which needs 64 bytes of room.
    std::array<char, 64> digits{};
    const char* end =
        nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    // The writer adds no terminating null, so the pointer it returned marks where the digits stop.
    out.append(digits.data(), end);
}

void CallLine::Begin(std::string_view call, std::optional<std::string_view> name,
                     std::optional<int> level) {
    // Drops the old text but keeps the buffer's memory for the new line.
    text_.clear();
    Append(text_, "{");
    AppendKey(text_, "call");
    AppendJsonString(text_, call);
    Append(text_, ",");
    AppendKey(text_, "name");
    // Only an absent name becomes null; an empty one is written as "". In the same way level 0 is
    // written as 0.
    if (name)
        AppendJsonString(text_, *name);
    else
        Append(text_, "null");
    Append(text_, ",");
    AppendKey(text_, "level");
    if (level)
        fmt::format_to(std::back_inserter(text_), "{}", *level);
    else
        Append(text_, "null");
    Append(text_, ",");
    AppendKey(text_, "data");
}

void CallLine::NoData() {
    Append(text_, "null");
}

// Values are written as quoted strings even when they look like numbers, unlike in the int and
// bool overloads. Empty data gives {}, which differs from the null of NoData.
void CallLine::Data(const SdkEventData& data) {
    text_.push_back('{');
    bool first = true;
    for (const auto& [key, value] : data.entries()) {
        if (!first) text_.push_back(',');
        first = false;
        AppendKey(text_, key);
        AppendJsonString(text_, value);
    }
    text_.push_back('}');
}

void CallLine::Data(std::string_view key, int value) {
    text_.push_back('{');
    AppendKey(text_, key);
    fmt::format_to(std::back_inserter(text_), "{}", value);
    text_.push_back('}');
}

void CallLine::Data(std::string_view key, bool value) {
    text_.push_back('{');
    AppendKey(text_, key);
    Append(text_, value ? "true" : "false");
    text_.push_back('}');
}

// After Begin("customEvent", "buy_first_house", std::nullopt) and Data("seconds", 60), End(12.5,
// 41) completes
// {"call":"customEvent","name":"buy_first_house","level":null,"data":{"seconds":60},"time":12.5,"seq":41}.
// No line break is added here; AnalyticsOutbox::Append writes it.
void CallLine::End(double time, std::uint64_t seq) {
    Append(text_, ",");
    AppendKey(text_, "time");
    AppendJsonNumber(text_, time);
    Append(text_, ",");
    AppendKey(text_, "seq");
    fmt::format_to(std::back_inserter(text_), "{}", seq);
    text_.push_back('}');
}

} // namespace game
