/*
 * Encodes values as CBOR bytes at the end of the caller's buffer. Integer, Text, ArrayHeader and
 * MapHeader go through Head, which writes a major type with its argument, while Bool pushes its
 * single byte directly. Counts are not checked against what follows, so the caller must write
 * exactly the announced items.
 */
#include "framework/CborWriter.h"

namespace Corvane::Cbor {

namespace {
constexpr std::uint8_t kUnsigned = 0, kNegative = 1, kText = 3, kArray = 4, kMap = 5;
constexpr std::uint8_t kFalse = 0xf4, kTrue = 0xf5;
} // namespace

void Writer::Head(std::uint8_t major, std::uint64_t argument) {
    // The major type fills the top three bits, and arguments 0 to 23 fit in the low five:
    // Integer(10) is the one byte 0x0a.
    const auto first = static_cast<std::uint8_t>(major << 5);
    if (argument < 24) {
        out_.push_back(static_cast<std::uint8_t>(first | argument));
        return;
    }
    // Additional information 24..27: the argument follows in 1, 2, 4 or 8 bytes,
    // most significant first.
    int size = 8;
    std::uint8_t info = 27;
    if (argument <= 0xff) {
        size = 1;
        info = 24;
    } else if (argument <= 0xffff) {
        size = 2;
        info = 25;
    } else if (argument <= 0xffffffff) {
        size = 4;
        info = 26;
    }
    std::uint8_t head[9];
    head[0] = static_cast<std::uint8_t>(first | info);
    // For 500, size is 2 and info 25: the shifts are 8, then 0, giving 0x19 0x01 0xf4.
    for (int i = 0; i < size; ++i)
        head[1 + i] = static_cast<std::uint8_t>(argument >> (8 * (size - 1 - i)));
    out_.insert(out_.end(), head, head + 1 + size);
}

void Writer::Integer(std::int64_t value) {
    // A negative n is written as -1 - n, which cannot overflow.
    if (value >= 0)
        Head(kUnsigned, static_cast<std::uint64_t>(value));
    else
        Head(kNegative, static_cast<std::uint64_t>(-1 - value));
}

void Writer::Bool(bool value) {
    out_.push_back(value ? kTrue : kFalse);
}

void Writer::Text(std::string_view text) {
    Head(kText, text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    out_.insert(out_.end(), bytes, bytes + text.size());
}

void Writer::ArrayHeader(std::size_t count) {
    Head(kArray, count);
}

void Writer::MapHeader(std::size_t count) {
    Head(kMap, count);
}

} // namespace Corvane::Cbor
