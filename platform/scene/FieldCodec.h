#pragma once
// FieldCodec<T>: how a field of type T is read from JSON, written to JSON and
// copied when a template tree is copied. Codecs exist for:
//
// clang-format off
//   bool, every integer type, float, double, std::string
//   enumerations with EnumNames (EnumNames.h)           "Wood"
//   Vec2, Vec3, Vec4                                    [1, 2, 3]
//   Color                                               "#ff8800", "#ff880080", [1, 0.5, 0, 1]
//   Quat (Euler angles in degrees, Z then X then Y)     [0, 90, 0]
//   Handle<SceneObject>                                 "Root/Child", "Row[2]", {"id": 7}, null
//   Handle<T>, T a component class or an interface      as above, or
//                                                       {"object": ..., "component": "Name"}
//   AssetRef<T>                                         "GameConfig", null
//   TemplateRef                                         "Tree", null
//   std::vector<T>                                      [ ... ]
//   std::map<K, T>, K a string, named enum or integer   {"Wood": 3}
//   records (ComponentRegistry::AddRecord)              {"field": value, ...}
// clang-format on
//
// A module adds a codec for a type of its own by specialising FieldCodec:
//
//   template <> struct platform::FieldCodec<Money> {
//       static bool Read(const Json& in, Money& out, FieldContext& ctx);
//       static Json Write(const Money& value, FieldContext& ctx);
//       // optional: static void Copy(const Money& from, Money& to, CopyContext& ctx);
//   };
//
// Read returns false after ctx.Fail(...) and may leave `out` partly written;
// the registry reads into a copy of the field, so a failed read changes nothing. Copy is only
// needed for values that hold references; without it a copy is a plain assignment.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/TemplateRef.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

template <class T> struct FieldCodec; // a field type without a codec does not compile

// Copies a field value, mapping references into the copied tree.
template <class T> void CopyFieldValue(const T& from, T& to, CopyContext& ctx) {
    if constexpr (requires { FieldCodec<T>::Copy(from, to, ctx); })
        FieldCodec<T>::Copy(from, to, ctx);
    else
        to = from;
}

// --- Plain values ----------------------------------------------------------

template <> struct FieldCodec<bool> {
    static bool Read(const Json& in, bool& out, FieldContext& ctx) {
        if (!in.is_boolean()) return ctx.Fail("expected true or false, got " + DescribeJson(in));
        out = in.get<bool>();
        return true;
    }
    static Json Write(bool value, FieldContext&) { return value; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> {
    static bool Read(const Json& in, I& out, FieldContext& ctx) {
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                return ctx.Fail(fmt::format("{} is out of range", v));
            out = static_cast<I>(v);
            return true;
        }
        if (in.is_number_integer()) {
            const auto v = in.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<I>) {
                if (v < 0) return ctx.Fail(fmt::format("{} is out of range (not negative)", v));
                if (static_cast<std::uint64_t>(v) > std::numeric_limits<I>::max())
                    return ctx.Fail(fmt::format("{} is out of range", v));
            } else if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                       v > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                return ctx.Fail(fmt::format("{} is out of range", v));
            }
            out = static_cast<I>(v);
            return true;
        }
        return ctx.Fail("expected a whole number, got " + DescribeJson(in));
    }
    static Json Write(I value, FieldContext&) { return value; }
};

namespace detail {
// A JSON number as an F: false after ctx.Fail when it is not a number, or not a
// finite one that F holds (1e39 in a float). Every floating-point value read
// from a file passes here, so no infinity reaches the code that uses it.
template <class F>
bool ReadFloat(const Json& in, F& out, FieldContext& ctx, std::string_view what) {
    if (!in.is_number())
        return ctx.Fail(fmt::format("expected {}, got {}", what, DescribeJson(in)));
    const double v = in.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max()))
        return ctx.Fail(fmt::format("{} is too large (a {} holds at most {:g})", in.dump(),
                                    sizeof(F) == sizeof(float) ? "float" : "double",
                                    static_cast<double>(std::numeric_limits<F>::max())));
    out = static_cast<F>(v);
    return true;
}
} // namespace detail

template <class F>
requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static bool Read(const Json& in, F& out, FieldContext& ctx) {
        return detail::ReadFloat(in, out, ctx, "a number");
    }
    static Json Write(F value, FieldContext&) { return value; }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& in, std::string& out, FieldContext& ctx) {
        if (!in.is_string()) return ctx.Fail("expected a string, got " + DescribeJson(in));
        out = in.get<std::string>();
        return true;
    }
    static Json Write(const std::string& value, FieldContext&) { return value; }
};

template <NamedEnum E> struct FieldCodec<E> {
    static bool Read(const Json& in, E& out, FieldContext& ctx) {
        if (in.is_string()) {
            if (auto v = EnumFromName<E>(in.get_ref<const std::string&>())) {
                out = *v;
                return true;
            }
        }
        std::string names;
        for (const auto& entry : EnumNameTable<E>())
            names += (names.empty() ? "" : ", ") + std::string(entry.name);
        return ctx.Fail(fmt::format("expected one of {}, got {}", names, DescribeJson(in)));
    }
    static Json Write(E value, FieldContext&) {
        const std::string_view name = EnumToName(value);
        if (name.empty()) return static_cast<std::underlying_type_t<E>>(value);
        return std::string(name);
    }
};

namespace detail {
// Reads N numbers from a JSON list into `out`.
inline bool ReadNumbers(const Json& in, float* out, std::size_t n, FieldContext& ctx,
                        const char* what) {
    if (!in.is_array() || in.size() != n)
        return ctx.Fail(fmt::format("expected {}, got {}", what, DescribeJson(in)));
    for (std::size_t i = 0; i < n; ++i) {
        if (!in[i].is_number())
            return ctx.Fail(
                fmt::format("expected {}, element {} is {}", what, i, DescribeJson(in[i])));
        auto scope = ctx.EnterIndex(i);
        if (!ReadFloat(in[i], out[i], ctx, "a number")) return false;
    }
    return true;
}
} // namespace detail

template <> struct FieldCodec<Vec2> {
    static bool Read(const Json& in, Vec2& out, FieldContext& ctx) {
        return detail::ReadNumbers(in, &out.x, 2, ctx, "a list of 2 numbers [x, y]");
    }
    static Json Write(Vec2 v, FieldContext&) { return Json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vec3> {
    static bool Read(const Json& in, Vec3& out, FieldContext& ctx) {
        return detail::ReadNumbers(in, &out.x, 3, ctx, "a list of 3 numbers [x, y, z]");
    }
    static Json Write(Vec3 v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldCodec<Vec4> {
    static bool Read(const Json& in, Vec4& out, FieldContext& ctx) {
        return detail::ReadNumbers(in, &out.x, 4, ctx, "a list of 4 numbers [x, y, z, w]");
    }
    static Json Write(Vec4 v, FieldContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are written as Euler angles in degrees; a quaternion in memory.
template <> struct FieldCodec<Quat> {
    static bool Read(const Json& in, Quat& out, FieldContext& ctx) {
        Vec3 degrees{0.f};
        if (!detail::ReadNumbers(in, &degrees.x, 3, ctx, "Euler angles in degrees [x, y, z]"))
            return false;
        out = math::FromEuler(degrees);
        return true;
    }
    static Json Write(Quat q, FieldContext& ctx) {
        return FieldCodec<Vec3>::Write(math::ToEuler(q), ctx);
    }
};

// "#rrggbb" or "#rrggbbaa" (hexadecimal), or [r, g, b] / [r, g, b, a] from 0 to 1.
template <> struct FieldCodec<Color> {
    static bool Read(const Json& in, Color& out, FieldContext& ctx);
    static Json Write(const Color& c, FieldContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// --- References --------------------------------------------------------------

template <> struct FieldCodec<Handle<SceneObject>> {
    static bool Read(const Json& in, Handle<SceneObject>& out, FieldContext& ctx) {
        if (in.is_null()) {
            out.Reset();
            return true;
        }
        SceneObject* o = ctx.FindObject(in);
        if (!o) return false;
        out = o->handle();
        return true;
    }
    static Json Write(const Handle<SceneObject>& h, FieldContext& ctx) {
        return ctx.NameObject(h.get());
    }
    static void Copy(const Handle<SceneObject>& from, Handle<SceneObject>& to, CopyContext& ctx) {
        SceneObject* o = from.get();
        to = o ? ctx.MapObject(o)->handle() : Handle<SceneObject>();
    }
};

namespace detail {
// The component of `object` a reference names: the first that is a `type`
// (checked by `isType`), narrowed to the registered class `className` if given.
Component* FindReferencedComponent(SceneObject& object, const Json& className,
                                   bool (*isType)(const Component&), std::type_index type,
                                   FieldContext& ctx);
} // namespace detail

// A component of a class or interface T: names its object; the first component
// on it that is a T is taken, or the first of the registered class "component".
template <class T>
requires(!std::is_same_v<T, SceneObject>) struct FieldCodec<Handle<T>> {
    static bool Read(const Json& in, Handle<T>& out, FieldContext& ctx) {
        if (in.is_null()) {
            out.Reset();
            return true;
        }
        const bool narrowed = in.is_object() && in.contains("object");
        SceneObject* o = ctx.FindObject(narrowed ? in["object"] : in);
        if (!o) return false;
        static const Json kNoClass;
        Component* c = detail::FindReferencedComponent(
            *o, narrowed && in.contains("component") ? in["component"] : kNoClass,
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, typeid(T),
            ctx);
        if (!c) return false;
        out = MakeHandle(dynamic_cast<T*>(c));
        return true;
    }
    static Json Write(const Handle<T>& h, FieldContext& ctx) {
        T* t = h.get();
        if (!t) return nullptr;
        auto* c = dynamic_cast<Component*>(t);
        return c ? ctx.NameObject(&c->object()) : Json();
    }
    static void Copy(const Handle<T>& from, Handle<T>& to, CopyContext& ctx) {
        T* t = from.get();
        auto* c = t ? dynamic_cast<Component*>(t) : nullptr;
        to = c ? MakeHandle(dynamic_cast<T*>(ctx.MapComponent(c))) : Handle<T>();
    }
};

template <class T> struct FieldCodec<AssetRef<T>> {
    static bool Read(const Json& in, AssetRef<T>& out, FieldContext& ctx) {
        if (in.is_null()) {
            out = AssetRef<T>();
            return true;
        }
        if (!in.is_string())
            return ctx.Fail("expected an asset name or null, got " + DescribeJson(in));
        Asset* a = ctx.FindAsset(in.get_ref<const std::string&>());
        if (!a) return false;
        T* typed = dynamic_cast<T*>(a);
        if (!typed)
            return ctx.Fail(fmt::format("asset \"{}\" is a {}, not a {}", a->assetName(),
                                        ctx.TypeName(typeid(*a)), ctx.TypeName(typeid(T))));
        out = AssetRef<T>(typed);
        return true;
    }
    static Json Write(const AssetRef<T>& ref, FieldContext&) {
        return ref ? Json(ref.name()) : Json();
    }
};

template <> struct FieldCodec<TemplateRef> {
    static bool Read(const Json& in, TemplateRef& out, FieldContext& ctx) {
        if (in.is_null()) {
            out = TemplateRef();
            return true;
        }
        if (!in.is_string())
            return ctx.Fail("expected a template name or null, got " + DescribeJson(in));
        const Template* t = ctx.FindTemplate(in.get_ref<const std::string&>());
        if (!t) return false;
        out = TemplateRef(t);
        return true;
    }
    static Json Write(const TemplateRef& ref, FieldContext&) {
        return ref ? Json(ref.name()) : Json();
    }
};

// --- Containers ---------------------------------------------------------------

template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& in, std::vector<T>& out, FieldContext& ctx) {
        if (!in.is_array()) return ctx.Fail("expected a list, got " + DescribeJson(in));
        std::vector<T> values;
        values.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            auto scope = ctx.EnterIndex(i);
            T value{};
            if (!FieldCodec<T>::Read(in[i], value, ctx)) return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
    static Json Write(const std::vector<T>& values, FieldContext& ctx) {
        Json out = Json::array();
        for (const auto& v : values)
            out.push_back(FieldCodec<T>::Write(v, ctx));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            to = from;
        } else {
            to.resize(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                CopyFieldValue(from[i], to[i], ctx);
        }
    }
};

namespace detail {
template <class K> struct MapKey;
template <> struct MapKey<std::string> {
    static bool Read(const std::string& in, std::string& out, FieldContext&) {
        out = in;
        return true;
    }
    static std::string Write(const std::string& key) { return key; }
};
template <NamedEnum E> struct MapKey<E> {
    static bool Read(const std::string& in, E& out, FieldContext& ctx) {
        return FieldCodec<E>::Read(Json(in), out, ctx);
    }
    static std::string Write(E key) {
        const std::string_view name = EnumToName(key);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(key))
                            : std::string(name);
    }
};
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct MapKey<I> {
    static bool Read(const std::string& in, I& out, FieldContext& ctx) {
        const auto [end, ec] = std::from_chars(in.data(), in.data() + in.size(), out);
        if (ec != std::errc() || end != in.data() + in.size())
            return ctx.Fail(fmt::format("key \"{}\" is not a whole number", in));
        return true;
    }
    static std::string Write(I key) { return std::to_string(key); }
};
} // namespace detail

template <class K, class T> struct FieldCodec<std::map<K, T>> {
    static bool Read(const Json& in, std::map<K, T>& out, FieldContext& ctx) {
        if (!in.is_object())
            return ctx.Fail("expected an object of keys and values, got " + DescribeJson(in));
        std::map<K, T> values;
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto scope = ctx.EnterKey(it.key());
            K key{};
            if (!detail::MapKey<K>::Read(it.key(), key, ctx)) return false;
            T value{};
            if (!FieldCodec<T>::Read(it.value(), value, ctx)) return false;
            values.insert_or_assign(std::move(key), std::move(value));
        }
        out = std::move(values);
        return true;
    }
    static Json Write(const std::map<K, T>& values, FieldContext& ctx) {
        Json out = Json::object();
        for (const auto& [k, v] : values)
            out[detail::MapKey<K>::Write(k)] = FieldCodec<T>::Write(v, ctx);
        return out;
    }
    static void Copy(const std::map<K, T>& from, std::map<K, T>& to, CopyContext& ctx) {
        to.clear();
        for (const auto& [k, v] : from)
            CopyFieldValue(v, to[k], ctx);
    }
};

// --- Records --------------------------------------------------------------------

// Any other class is read as a record: an object of its registered fields
// (ComponentRegistry::AddRecord). Fields the file leaves out keep their value;
// a class that was never registered fails to read, and
// ComponentRegistry::CheckComplete reports it at start-up.
template <class T>
requires(std::is_class_v<T>&& std::is_default_constructible_v<T>&&
             std::is_copy_assignable_v<T>) struct FieldCodec<T> {
    static constexpr bool kIsRecord = true;
    static bool Read(const Json& in, T& out, FieldContext& ctx) {
        return ctx.ReadRecord(typeid(T), &out, in);
    }
    static Json Write(const T& value, FieldContext& ctx) {
        return ctx.WriteRecord(typeid(T), &value);
    }
    static void Copy(const T& from, T& to, CopyContext& ctx) {
        ctx.CopyRecord(typeid(T), &from, &to);
    }
};

namespace detail {
template <class T> struct ContainerOf { using Element = void; };
template <class T> struct ContainerOf<std::vector<T>> { using Element = T; };
template <class K, class T> struct ContainerOf<std::map<K, T>> { using Element = T; };
} // namespace detail

// The record types a field of type T needs registered (for CheckComplete).
template <class T> void CollectRecordTypes(std::vector<std::type_index>& out) {
    using Element = typename detail::ContainerOf<T>::Element;
    if constexpr (!std::is_void_v<Element>)
        CollectRecordTypes<Element>(out);
    else if constexpr (requires { FieldCodec<T>::kIsRecord; })
        out.emplace_back(typeid(T));
}

} // namespace platform
