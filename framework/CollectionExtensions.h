#pragma once
// List helpers: a bounded history and random picks (from the engine's generator).

#include "platform/core/Assert.h"
#include "platform/core/Random.h"

#include <vector>

namespace Corvane::CollectionExtensions {

// Appends `item` while the list is shorter than maxCount; otherwise drops element
// 0, shifts elements 1..maxCount-1 forward and puts `item` at maxCount-1. A list
// of at most maxCount elements thus keeps the latest maxCount items, oldest first.
template <class T> void Push(std::vector<T>& list, T item, int maxCount) {
    PLATFORM_ASSERT(maxCount > 0, "CollectionExtensions::Push needs a maxCount above 0");
    const auto max = static_cast<std::size_t>(maxCount);
    if (list.size() < max) {
        list.push_back(std::move(item));
        return;
    }
    for (std::size_t i = 1; i < max; ++i)
        list[i - 1] = std::move(list[i]);
    list[max - 1] = std::move(item);
}

// The element at a uniform index in [min, max); max 0 means the list's count.
// The chosen index goes to `rng`. An empty range, or one outside the list (an
// empty list, say), picks nothing: nullptr, and `rng` becomes -1.
template <class T>
const T* GetRandom(const std::vector<T>& list, platform::Random& random, int& rng, int min,
                   int max) {
    const auto count = static_cast<long long>(list.size());
    const long long end = max == 0 ? count : max;
    if (min < 0 || min >= end || end > count) {
        rng = -1;
        return nullptr;
    }
    rng = random.Range(min, static_cast<int>(end));
    return &list[static_cast<std::size_t>(rng)];
}
template <class T>
const T* GetRandom(const std::vector<T>& list, platform::Random& random, int min, int max) {
    int rng = 0;
    return GetRandom(list, random, rng, min, max);
}
template <class T> const T* GetRandom(const std::vector<T>& list, platform::Random& random) {
    return GetRandom(list, random, 0, 0);
}

} // namespace Corvane::CollectionExtensions
