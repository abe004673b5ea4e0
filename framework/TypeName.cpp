#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Corvane {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces of the outermost name (template arguments keep theirs).
    const std::size_t open = name.find('<');
    const std::size_t cut = name.rfind("::", open);
    if (cut != std::string::npos) name.erase(0, cut + 2);
    return name;
}

} // namespace Corvane
