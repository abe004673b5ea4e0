/*
 * Decides from spelling alone whether an address may be opened: it matches one of two schemes,
 * then scans the whole text for control characters, without parsing host or path.
 */
#include "snippets/settings/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace Snippets::Settings {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}
} // namespace

bool IsWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    if (address.size() == rest) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Without the cast, bytes from 0x80 up, as in UTF-8 text, would be negative where char is
        // signed and count as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

} // namespace Snippets::Settings
