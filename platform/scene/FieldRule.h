#pragma once
// FieldRule: what a field's value must keep to when a file sets it, declared
// next to the field where it is registered:
//
//     .Field("linearDamping", &Rigidbody::linearDamping, AtLeast(0))
//     .Field("referenceResolution", &Canvas::referenceResolution, Above(0))
//     .Field("direction", &CapsuleCollider::direction, Between(0, 2))
//     .Field("fieldOfView", &Camera::fieldOfView, Above(0).AtMost(179))
//     .Field("cameraConfigurations", &CameraController::cameraConfigurations, NotEmpty())
//     .Field("characterConfigurations", &CharacterControllerSystem::characterConfigurations,
//            NotNull())
//
// A range applies to a number, to every part of a vector (Vec2/3/4) and to
// every element of a list of those. NotEmpty applies to lists and strings,
// NotNull to references (handles, assets, templates). A value outside its rule
// fails to read with a message that gives the rule, so whatever the code does
// with the field (a library call, an assertion) never sees it.
//
// Every float field, ruled or not, must also be a finite number that fits a
// float (FieldCodec.h).

#include "platform/core/Math.h"
#include "platform/scene/FieldContext.h"

#include <fmt/format.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minOpen = false;  // `min` itself is outside
    bool notEmpty = false; // lists and strings
    bool notNull = false;  // references

    // The same rule with an upper bound: Above(0).AtMost(179).
    FieldRule AtMost(double bound) const {
        FieldRule r = *this;
        r.max = bound;
        return r;
    }

    bool Allows(double v) const { return (minOpen ? v > min : v >= min) && v <= max; }
    // "0 or more", "more than 0", "from 0 to 2".
    std::string DescribeRange() const;
};

inline FieldRule AtLeast(double min) {
    return {.min = min};
}
inline FieldRule Above(double min) {
    return {.min = min, .minOpen = true};
}
inline FieldRule Between(double min, double max) {
    return {.min = min, .max = max};
}
inline FieldRule NotEmpty() {
    return {.notEmpty = true};
}
inline FieldRule NotNull() {
    return {.notNull = true};
}

inline std::string FieldRule::DescribeRange() const {
    if (max == std::numeric_limits<double>::infinity())
        return minOpen ? fmt::format("more than {}", min) : fmt::format("{} or more", min);
    if (min == -std::numeric_limits<double>::infinity()) return fmt::format("{} or less", max);
    return minOpen ? fmt::format("more than {} and at most {}", min, max)
                   : fmt::format("from {} to {}", min, max);
}

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class V> bool CheckParts(const V& v, int n, const FieldRule& rule, FieldContext& ctx) {
    for (int i = 0; i < n; ++i) {
        if (rule.Allows(v[i])) continue;
        auto scope = ctx.EnterIndex(static_cast<std::size_t>(i));
        return ctx.Fail(fmt::format("{} must be {}", v[i], rule.DescribeRange()));
    }
    return true;
}
} // namespace detail

// Checks `value` against `rule`; false after ctx.Fail. A rule that cannot
// apply to the field's type does not compile.
template <class M> bool CheckFieldRule(const M& value, const FieldRule& rule, FieldContext& ctx) {
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
        if (rule.Allows(static_cast<double>(value))) return true;
        return ctx.Fail(fmt::format("{} must be {}", value, rule.DescribeRange()));
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> ||
                         std::is_same_v<M, Vec4>) {
        return detail::CheckParts(value, M::length(), rule, ctx);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (rule.notEmpty && value.empty()) return ctx.Fail("must not be empty");
        return true;
    } else if constexpr (detail::IsVector<M>::value) {
        if (rule.notEmpty && value.empty()) return ctx.Fail("must hold at least one entry");
        using Element = typename M::value_type;
        if constexpr (std::is_arithmetic_v<Element> || std::is_same_v<Element, Vec2> ||
                      std::is_same_v<Element, Vec3> || std::is_same_v<Element, Vec4>) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto scope = ctx.EnterIndex(i);
                if (!CheckFieldRule(value[i], rule, ctx)) return false;
            }
        }
        return true;
    } else {
        static_assert(
            requires { static_cast<bool>(value); }, "FieldRule: this field type takes no rule");
        if (rule.notNull && !static_cast<bool>(value)) return ctx.Fail("must be set");
        return true;
    }
}

// A whole-object check (ClassBuilder::Check) that holds `member` to `rule`
// whatever set it, the file or the class's constructor: for a field that must
// be set, where leaving it out is as wrong as writing null.
//
//     .Check(CheckField("characterConfigurations", &System::characterConfigurations, NotNull()))
template <class T, class M, class C>
requires std::is_base_of_v<C, T>
auto CheckField(const char* name, M C::*member, FieldRule rule) {
    return [name, member, rule](const T& object, FieldContext& ctx) {
        auto scope = ctx.EnterField(name);
        return CheckFieldRule(object.*member, rule, ctx);
    };
}

} // namespace platform
