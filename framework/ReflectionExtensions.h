#pragma once
// Member look-up by name, as far as the component registry's field tables reach:
// registered designer fields of components (their own and those of registered
// base classes), read as JSON. Properties, methods, static members and
// constructors by name are not offered; no game code needs them.

#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

#include <optional>
#include <string_view>
#include <typeindex>

namespace Corvane::ReflectionExtensions {

// The field named `name` registered on class `type` or on one of its registered
// bases; nullptr when none declares it (or the class is not registered).
inline const platform::FieldInfo* GetFieldRecursive(const platform::ComponentRegistry& registry,
                                                    std::type_index type, std::string_view name) {
    const platform::ClassInfo* info = registry.Find(type);
    return info ? info->FindField(name) : nullptr;
}

// The value of field `name` of `component`; none when its class has no such field.
inline std::optional<platform::Json> FetchField(const platform::ComponentRegistry& registry,
                                                const platform::Component& component,
                                                std::string_view name,
                                                platform::FieldContext& ctx) {
    const platform::ClassInfo* info = registry.ClassOf(component);
    if (!info) return std::nullopt;
    return info->WriteField(component, name, ctx);
}

} // namespace Corvane::ReflectionExtensions
