/*
 * Turns a tutorial progress record into compact JSON text and back. Writing goes by hand into the
 * caller's buffer, and falls back to the JSON library when a key is not valid UTF-8. Reading runs
 * the cheap limits on the raw text first, then parses, then checks the shape and each key, and
 * stops at the first failure with the reason in `why`.
 */
#include "tutorial-engine/TutorialData.h"

#include "platform/scene/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <new>
#include <stdexcept>

namespace Snippets::Tutorial {

namespace {
constexpr const char* kMember = "CompletedNodes";
} // namespace

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char c = at(i);
        std::size_t length = 0;
        // Narrowed below for four lead bytes: E0 80 80 would be an overlong form, so E0 needs A0
        // or more; ED A0 80 would be the surrogate D800, so ED stops at 9F. F0 and F4 likewise
        // shut out overlong forms and code points past the limit.
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so as
        // lead bytes they fall through to the final else.
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else
            return false;
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char b = at(i + k);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// A JSON string as the JSON library writes it compact (UTF-8 kept as it is).
void AppendQuoted(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as C3 is negative; compared unconverted it would
        // pass for a control character and give a bad index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace

void ToText(const TutorialData& data, std::string& out) {
    // Clearing keeps the capacity, which is what lets a reserved buffer be filled without
    // allocating.
    out.clear();
    for (const std::string& key : data.CompletedNodes)
        if (!IsUtf8(key)) {
            // Keys are asset names, read from JSON files and so valid UTF-8; should
            // one not be, the JSON library writes it with replacement characters
            // rather than not at all.
            nlohmann::json json = nlohmann::json::object();
            json[kMember] = data.CompletedNodes;
            // Compact and without ASCII escaping, to match the text built by hand below. The
            // library's default error handler would throw on the bad bytes instead.
            const std::string text =
                json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out.assign(text.data(), text.size()); // into the room `out` has
            return;
        }
    out += "{\"";
    out += kMember;
    out += "\":[";
    for (std::size_t i = 0; i < data.CompletedNodes.size(); ++i) {
        if (i > 0) out += ',';
        AppendQuoted(data.CompletedNodes[i], out);
    }
    out += "]}";
}

std::string ToText(const TutorialData& data) {
    std::string out;
    ToText(data, out);
    return out;
}

// Worst case: two keys of 10 control characters take 21 + 2 * 62 + 1 = 146 bytes, and the bound
// gives 147 because it counts a comma for the last key too.
std::size_t TextBytesAtMost(std::size_t nodes, std::size_t keyBytes) {
    // {"CompletedNodes":[]}, then each key quoted, escaped (at most 6 bytes a byte)
    // and a comma.
    return 21 + nodes * (6 * keyBytes + 3);
}

// `why` is written only on failure; the controller relies on this and takes an empty `why` as
// success.
std::optional<TutorialData> FromText(std::string_view text, std::string& why,
                                     const TutorialDataLimits& limits) {
    if (text.size() > limits.maxTextBytes) {
        why = "its text is " + std::to_string(text.size()) + " bytes long, more than the " +
              std::to_string(limits.maxTextBytes) + " a record may take";
        return std::nullopt;
    }
    if (const auto at = platform::FindTooDeep(text, limits.maxDepth)) {
        why = "lists and objects nest deeper than " + std::to_string(limits.maxDepth) +
              " levels (at offset " + std::to_string(*at) + ")";
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            why = std::string("not a JSON object but ") + json.type_name();
            return std::nullopt;
        }
        // This has to come before the lookup below: on a const object, operator[] requires the
        // member to exist.
        if (json.size() != 1 || !json.contains(kMember)) {
            why = "the object must have exactly one member, \"CompletedNodes\"";
            return std::nullopt;
        }
        const nlohmann::json& nodes = json[kMember];
        if (!nodes.is_array()) {
            why = std::string("\"CompletedNodes\" is ") + nodes.type_name() + ", not an array";
            return std::nullopt;
        }
        // Checked before the reserve below, so the text cannot make it ask for more than maxNodes
        // strings.
        if (nodes.size() > limits.maxNodes) {
            why = "\"CompletedNodes\" holds " + std::to_string(nodes.size()) +
                  " keys, more than the " + std::to_string(limits.maxNodes) + " a record may";
            return std::nullopt;
        }
        TutorialData data;
        data.CompletedNodes.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i].is_string()) {
                why = "\"CompletedNodes\"[" + std::to_string(i) + "] is " + nodes[i].type_name() +
                      ", not a string";
                return std::nullopt;
            }
            const auto& key = nodes[i].get_ref<const std::string&>();
            if (key.size() > limits.maxKeyBytes) {
                why = "\"CompletedNodes\"[" + std::to_string(i) + "] is " +
                      std::to_string(key.size()) + " bytes long, more than the " +
                      std::to_string(limits.maxKeyBytes) + " a node key may take";
                return std::nullopt;
            }
            data.CompletedNodes.push_back(key);
        }
        return data;
    } catch (const nlohmann::json::exception& e) {
        why = std::string("not JSON: ") + e.what();
    } catch (const std::bad_alloc&) {
        // Not a JSON library exception, so it needs its own handler; running out of memory then
        // makes the record unreadable rather than ending the caller.
        why = "memory ran out while reading it";
    } catch (const std::length_error&) {
        why = "memory ran out while reading it";
    }
    return std::nullopt;
}

} // namespace Snippets::Tutorial
