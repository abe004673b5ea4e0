#pragma once
// TutorialData: the saved form of tutorial progress, the keys of the completed
// nodes in completion order. Stored as compact JSON with exactly one member:
//
//     {"CompletedNodes":["FirstArea","Houses"]}
//
// The stored text comes from outside (the store file can be changed or damaged),
// so reading it is bounded: its length, its nesting (checked before the JSON
// library builds anything), the number of keys and the length of each; every
// error of the JSON library is caught. Anything else than the form above (another
// member, a key that is not a string) is unreadable.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snippets::Tutorial {

struct TutorialData {
    std::vector<std::string> CompletedNodes;

    bool operator==(const TutorialData&) const = default;
};

struct TutorialDataLimits {
    // A record of 10,000 keys of 100 characters takes about 1 MB.
    std::size_t maxTextBytes = std::size_t{1} << 20;
    std::size_t maxNodes = 10000;
    std::size_t maxKeyBytes = 1024;
    // The record nests two deep (an array in an object).
    int maxDepth = 4;
};

// The stored text of `data`: compact JSON, no white space.
std::string ToText(const TutorialData& data);
// The same text written over `out`, which keeps its capacity: with room for the
// text (TextBytesAtMost), nothing is allocated.
void ToText(const TutorialData& data, std::string& out);
// Bytes of the text of a record of `nodes` keys of at most `keyBytes` each.
std::size_t TextBytesAtMost(std::size_t nodes, std::size_t keyBytes);

// The record a stored text holds; none (with the reason in `why`) when it
// cannot be read.
std::optional<TutorialData> FromText(std::string_view text, std::string& why,
                                     const TutorialDataLimits& limits = {});

} // namespace Snippets::Tutorial
