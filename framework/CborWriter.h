#pragma once
// Cbor::Writer: CBOR (RFC 8949) appended to a byte buffer the caller keeps, so
// that writing the same kind of record again allocates nothing once the buffer
// has grown to its size (clear it between uses; clear keeps the capacity).
//
// Every head takes its shortest form, and arrays and maps have definite
// lengths: for the same values, the bytes nlohmann::json::to_cbor writes,
// provided map entries are given in that library's order (keys ascending byte
// by byte). Cbor::Read reads everything written here.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvane::Cbor {

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void Integer(std::int64_t value);
    void Bool(bool value);
    void Text(std::string_view text);
    // An array or map of `count` items (a map's item is a key and its value),
    // which the caller writes next.
    void ArrayHeader(std::size_t count);
    void MapHeader(std::size_t count);

private:
    void Head(std::uint8_t major, std::uint64_t argument);

    std::vector<std::uint8_t>& out_;
};

} // namespace Corvane::Cbor
