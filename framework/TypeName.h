#pragma once
// Readable class names for logs and debug lists ("WeaponSystem", without the
// namespace), from the run-time type.

#include <string>
#include <typeinfo>

namespace Corvane {

std::string ClassName(const std::type_info& type);

template <class T> std::string ClassNameOf(const T& object) {
    return ClassName(typeid(object));
}

} // namespace Corvane
