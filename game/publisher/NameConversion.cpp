#include "game/publisher/NameConversion.h"

namespace game {

std::string ToSdkName(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    out.erase(0, out.find_first_not_of('_'));
    return out;
}

} // namespace game
