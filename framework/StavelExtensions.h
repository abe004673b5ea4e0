#pragma once
// Small helpers: a field or the scene's first live component, enumeration names,
// a random value from a (min, max) pair.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/scene/EnumNames.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::StavelExtensions {

// `field` when it refers to a live object, else the first live T of the scene.
template <class T> T* FindOrUse(const platform::Handle<T>& field, const platform::Scene& scene) {
    if (T* t = field.get()) return t;
    return scene.FindComponent<T>();
}

template <platform::NamedEnum E> std::string_view GetName(E value) {
    return platform::EnumToName(value);
}
template <platform::NamedEnum E> std::vector<std::string> GetNames(const std::vector<E>& values) {
    std::vector<std::string> names;
    for (E v : values)
        names.emplace_back(platform::EnumToName(v));
    return names;
}

// Uniform in [minmax.x, minmax.y], both ends included.
inline float FromMinMax(platform::Vec2 minmax, platform::Random& random) {
    return random.Range(minmax.x, minmax.y);
}

} // namespace Corvane::StavelExtensions
