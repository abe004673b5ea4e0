/*
 * Parses one CBOR item into a JSON value by recursive descent over a byte span. Read builds a
 * Reader, whose Document calls Value; Value reads a head, then handles the item itself or passes
 * it to Array or Map, which call Value again for their elements. All of them share the cursor
 * pos_, and each failure goes through Fail, which writes the reason and returns false up the whole
 * chain. Tags, non-text map keys and simple values without a JSON counterpart are refused.
 */
#include "framework/CborReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Corvane::Cbor {

namespace {

// The top three bits of an item's first byte, so these eight values cover every case.
enum Major : std::uint8_t {
    kUnsigned = 0,
    kNegative = 1,
    kBytes = 2,
    kText = 3,
    kArray = 4,
    kMap = 5,
    kTag = 6,
    kSimple = 7,
};
constexpr std::uint8_t kIndefinite = 31;
// This byte splits into major 7 and info 31, so ReadHead would accept it as a head. Loops over
// indefinite items therefore call AtBreak before reading the next one.
constexpr std::uint8_t kBreak = 0xFF;

// An item's head: its major type and its argument (a value or a length).
struct Head {
    std::uint8_t major = 0;
    std::uint8_t info = 0; // the low five bits of the first byte
    // Stays 0 for an indefinite item, so check indefinite() before using it as a length.
    std::uint64_t argument = 0;
    bool indefinite() const { return info == kIndefinite; }
};

// Layout is 1 sign bit, 5 exponent bits and 10 mantissa bits. For 0x3E00 the exponent is 15 and
// the mantissa 512, giving (512 + 1024) * 2^-10 = 1.5. Exponent 0 has no implicit 1024, so 0x0001
// is 2^-24.
double HalfToDouble(std::uint16_t half) {
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    double value;
    if (exponent == 0)
        value = std::ldexp(mantissa, -24);
    else if (exponent != 31)
        value = std::ldexp(mantissa + 1024, exponent - 25);
    else
        value = mantissa == 0 ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
    // Negating last keeps the sign of zero: 0x8000 becomes -0.0.
    return (half & 0x8000) ? -value : value;
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, int maxDepth, std::string& why)
        : bytes_(bytes), maxDepth_(maxDepth), why_(why) {}

    bool Document(nlohmann::json& out) {
        if (!Value(out, 0)) return false;
        // The input must be exactly one item, so leftover bytes are an error even after a good
        // value.
        if (pos_ != bytes_.size())
            return Fail(fmt::format("{} more bytes follow the value", bytes_.size() - pos_));
        return true;
    }

private:
    // Cannot wrap below zero, because pos_ moves forward only after a check that the bytes are
    // there.
    std::size_t Left() const { return bytes_.size() - pos_; }

    // The message quotes pos_, so callers that have read past the culprit set pos_ back to its
    // start first.
    bool Fail(std::string_view what) {
        why_ = fmt::format("CBOR byte {}: {}", pos_, what);
        return false;
    }

    // On success pos_ stands at the first byte after the head; on failure it has not moved.
    bool ReadHead(Head& head) {
        if (Left() == 0) return Fail("the data ends where an item should start");
        const std::uint8_t first = bytes_[pos_];
        head.major = static_cast<std::uint8_t>(first >> 5);
        head.info = static_cast<std::uint8_t>(first & 31);
        if (head.info < 24) {
            head.argument = head.info;
            ++pos_;
            return true;
        }
        // Major 7 passes here as well: that is a stray break, which Value reports after Simple
        // refuses it.
        if (head.info == kIndefinite) {
            if (head.major == kUnsigned || head.major == kNegative || head.major == kTag)
                return Fail("an indefinite length on an item that has none");
            ++pos_;
            return true;
        }
        if (head.info > 27) return Fail(fmt::format("reserved header byte 0x{:02x}", first));
        // Info 24, 25, 26 and 27 mean 1, 2, 4 and 8 argument bytes.
        const std::size_t size = std::size_t{1} << (head.info - 24);
        if (Left() < 1 + size) return Fail("the data ends inside an item's header");
        head.argument = 0;
        // The argument is stored most significant byte first: 0x19 0x01 0x00 has info 25 and
        // yields 256.
        for (std::size_t i = 1; i <= size; ++i)
            head.argument = (head.argument << 8) | bytes_[pos_ + i];
        pos_ += 1 + size;
        return true;
    }

    // The next byte is a break (the end of an indefinite-length item); consumed.
    bool AtBreak(bool& atBreak) {
        // The result only says whether a byte was available; whether it was a break comes back in
        // `atBreak`.
        if (Left() == 0) return Fail("the data ends inside an indefinite-length item");
        atBreak = bytes_[pos_] == kBreak;
        if (atBreak) ++pos_;
        return true;
    }

    // A definite length that the bytes left must be able to hold, each element
    // taking at least `minBytes`.
    bool CheckLength(std::uint64_t length, std::uint64_t minBytes, const char* what) {
        // Dividing avoids the overflow that length * minBytes could hit with a huge declared
        // length. With 11 bytes left and minBytes 2, at most 5 entries pass.
        if (length <= Left() / minBytes) return true;
        return Fail(fmt::format("{} of {} declared, but only {} {} left", what, length, Left(),
                                Left() == 1 ? "byte is" : "bytes are"));
    }

    // The content of a byte or text string whose head was read.
    bool StringContent(const Head& head, std::string& out) {
        if (!head.indefinite()) {
            if (!CheckLength(head.argument, 1, "a string")) return false;
            out.append(reinterpret_cast<const char*>(bytes_.data() + pos_), head.argument);
            pos_ += head.argument;
            return true;
        }
        // Chunks of the same type with definite lengths, so no recursion.
        for (;;) {
            // For example 0x7F 0x61 'a' 0x61 'b' 0xFF yields "ab", and a break straight after the
            // head yields an empty string.
            bool atBreak = false;
            if (!AtBreak(atBreak)) return false;
            if (atBreak) return true;
            Head chunk;
            const std::size_t at = pos_;
            if (!ReadHead(chunk)) return false;
            if (chunk.major != head.major || chunk.indefinite()) {
                pos_ = at;
                return Fail("a chunk of an indefinite-length string is not a definite string "
                            "of the same type");
            }
            if (!CheckLength(chunk.argument, 1, "a string chunk")) return false;
            out.append(reinterpret_cast<const char*>(bytes_.data() + pos_), chunk.argument);
            pos_ += chunk.argument;
        }
    }

    // `depth` is the number of containers around this item, 0 at the top.
    bool Value(nlohmann::json& out, int depth) {
        const std::size_t start = pos_;
        Head head;
        if (!ReadHead(head)) return false;
        switch (head.major) {
        case kUnsigned:
            out = head.argument;
            return true;
        case kNegative:
            // The encoded value is -1 - argument, so 0x29 means -10. The largest argument let
            // through, 2^63 - 1, gives exactly the smallest int64, so the subtraction below cannot
            // overflow.
            if (head.argument >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                pos_ = start;
                return Fail("a negative integer below the 64-bit range");
            }
            out = -1 - static_cast<std::int64_t>(head.argument);
            return true;
        case kBytes: {
            std::string content;
            if (!StringContent(head, content)) return false;
            // Kept as JSON binary rather than a string, so the result still tells bytes from text.
            out = nlohmann::json::binary(std::vector<std::uint8_t>(content.begin(), content.end()));
            return true;
        }
        case kText: {
            std::string content;
            if (!StringContent(head, content)) return false;
            out = std::move(content);
            return true;
        }
        case kArray:
        case kMap:
            // Bounds the recursion and so the stack use. With maxDepth 1, [1] is accepted and
            // [[1]] is not; with 0 only scalars pass.
            if (depth + 1 > maxDepth_) {
                pos_ = start;
                return Fail(fmt::format("containers nested deeper than {} levels", maxDepth_));
            }
            return head.major == kArray ? Array(head, out, depth + 1) : Map(head, out, depth + 1);
        case kTag:
            pos_ = start;
            return Fail("a tag");
        default:
            // Only major 7 gets here, since the cases above cover 0 to 6.
            if (Simple(head, out)) return true;
            pos_ = start;
            return Fail(head.indefinite() ? "a break outside an indefinite-length item"
                                          : fmt::format("the simple value {}", head.argument));
        }
    }

    bool Array(const Head& head, nlohmann::json& out, int depth) {
        out = nlohmann::json::array();
        if (!head.indefinite()) {
            if (!CheckLength(head.argument, 1, "an array")) return false;
            // Each element is parsed in place. The reference from emplace_back is finished with
            // before the next call, which may move the elements.
            for (std::uint64_t i = 0; i < head.argument; ++i)
                if (!Value(out.emplace_back(), depth)) return false;
            return true;
        }
        for (;;) {
            bool atBreak = false;
            if (!AtBreak(atBreak)) return false;
            if (atBreak) return true;
            if (!Value(out.emplace_back(), depth)) return false;
        }
    }

    bool Map(const Head& head, nlohmann::json& out, int depth) {
        out = nlohmann::json::object();
        // Working on the underlying map lets emplace report a repeated key; operator[] would
        // silently return the existing entry.
        auto& fields = out.get_ref<nlohmann::json::object_t&>();
        const auto entry = [&] {
            Head key;
            // Remembered so that both key errors point at the key's first byte rather than past
            // it.
            const std::size_t at = pos_;
            if (!ReadHead(key)) return false;
            if (key.major != kText) {
                pos_ = at;
                return Fail("a map key that is not text");
            }
            std::string name;
            if (!StringContent(key, name)) return false;
            auto [slot, added] = fields.emplace(std::move(name), nullptr);
            if (!added) {
                pos_ = at;
                return Fail("a map key given twice");
            }
            // Fills the null placeholder in place. Nested items only touch this slot's own value,
            // so `slot` stays valid.
            return Value(slot->second, depth);
        };
        if (!head.indefinite()) {
            // A key and a value take at least a byte each.
            if (!CheckLength(head.argument, 2, "a map")) return false;
            for (std::uint64_t i = 0; i < head.argument; ++i)
                if (!entry()) return false;
            return true;
        }
        for (;;) {
            bool atBreak = false;
            if (!AtBreak(atBreak)) return false;
            if (atBreak) return true;
            if (!entry()) return false;
        }
    }

    // False, setting nothing, for a simple value that has no JSON counterpart.
    bool Simple(const Head& head, nlohmann::json& out) {
        // Info 23 and 24 fall to the default, as do unassigned values and a break; Value then
        // words the error.
        switch (head.info) {
        case 20:
            out = false;
            return true;
        case 21:
            out = true;
            return true;
        case 22:
            out = nullptr;
            return true;
        case 25:
            out = HalfToDouble(static_cast<std::uint16_t>(head.argument));
            return true;
        case 26: {
            const auto bits = static_cast<std::uint32_t>(head.argument);
            float value;
            // The argument is already a number in the machine's own byte order, so copying its
            // bits is enough: 0x3FC00000 becomes 1.5.
            std::memcpy(&value, &bits, sizeof value);
            out = static_cast<double>(value);
            return true;
        }
        case 27: {
            double value;
            std::memcpy(&value, &head.argument, sizeof value);
            out = value;
            return true;
        }
        default:
            return false;
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    int maxDepth_;
    // Refers to the caller's string, which must outlive the Reader.
    std::string& why_;
};

} // namespace

std::optional<nlohmann::json> Read(std::span<const std::uint8_t> bytes, int maxDepth,
                                   std::string& why) {
    nlohmann::json value;
    // A value built only in part is dropped on failure, and `why` is written only then.
    if (!Reader(bytes, maxDepth, why).Document(value)) return std::nullopt;
    return value;
}

} // namespace Corvane::Cbor
