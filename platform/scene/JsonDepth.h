#pragma once
// JsonDepth: how deep a JSON text nests, found before any tree is built.
// nlohmann-json recurses once per level when it builds, copies and destroys a
// tree, so a decoder of outside text checks the depth first with this scan.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The offset of the bracket that first opens level maxDepth + 1, counting the
// brackets outside strings; none when the text never nests that deep. For
// well-formed JSON this is the parser's own nesting; for malformed text the
// parser reports what is wrong afterwards.
std::optional<std::size_t> FindTooDeep(std::string_view text, int maxDepth);

} // namespace platform
