#pragma once
// Cbor::Read: the value of a CBOR byte string (RFC 8949) as nlohmann::json, read
// with bounds, for bytes from outside the program (a stored record).
//
// nlohmann::json::from_cbor is not used for such bytes: it recurses once per
// nesting level without a bound (for nested indefinite-length strings too, where
// no SAX handler is asked), and it trusts declared sizes, throwing when a header
// claims more items than fit in memory. This reader instead:
// - refuses containers nested deeper than `maxDepth` (recursion stays that deep);
// - refuses a declared length that the bytes left cannot hold (every item takes
//   at least one byte), before anything is allocated for it;
// - never throws for any input (only std::bad_alloc, when memory runs out).
//
// Read: integers (negative ones down to INT64_MIN), byte and text strings
// (definite, or indefinite made of definite chunks), arrays and maps (definite or
// indefinite; map keys are text, each once), false, true, null, half, single and
// double floats: everything nlohmann::json::to_cbor writes except tags.
// Refused: tags, other simple values, a lone break, bytes after the value.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Corvane::Cbor {

// The value of `bytes`; none when they are not one well-formed value within the
// bounds, with the reason and the byte offset in `why`.
std::optional<nlohmann::json> Read(std::span<const std::uint8_t> bytes, int maxDepth,
                                   std::string& why);

} // namespace Corvane::Cbor
