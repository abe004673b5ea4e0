#pragma once
// Shape fields in the component registry: read, written, copied and held to
// their rules as the values they hold.

#include "platform/physics/ShapeField.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/FieldRule.h"

namespace platform {

template <class T> struct FieldCodec<ShapeField<T>> {
    static bool Read(const Json& in, ShapeField<T>& out, FieldContext& ctx) {
        T value = out.get();
        if (!FieldCodec<T>::Read(in, value, ctx)) return false;
        out = value;
        return true;
    }
    static Json Write(const ShapeField<T>& value, FieldContext& ctx) {
        return FieldCodec<T>::Write(value.get(), ctx);
    }
};

template <class T>
bool CheckFieldRule(const ShapeField<T>& value, const FieldRule& rule, FieldContext& ctx) {
    return CheckFieldRule(value.get(), rule, ctx);
}

} // namespace platform
