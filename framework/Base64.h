#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Base64 {

// Characters of the text of `byteCount` bytes.
constexpr std::size_t EncodedSize(std::size_t byteCount) {
    return (byteCount + 2) / 3 * 4;
}
// The text of `bytes` in `out`, replacing what it held; allocates only when
// `out` has less capacity than the text needs.
void EncodeInto(std::span<const std::uint8_t> bytes, std::string& out);
std::string Encode(std::span<const std::uint8_t> bytes);
// The bytes of `text`; none when it is not canonical Base64 (length not a
// multiple of 4, a character outside the alphabet, padding anywhere but the end).
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

} // namespace Corvane::Base64
