#include "game/publisher/NameConversion.h"

namespace game {

std::string ToSdkName(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    ToSdkName(text, out);
    return out;
}

void ToSdkName(std::string_view text, std::string& out) {
    out.clear();
    // Underscores before the first other character (written or from an upper-case
    // letter) are left out.
    bool leading = true;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            if (!leading) out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c != '_' || !leading) {
            out.push_back(c);
        }
        if (c != '_') leading = false;
    }
}

} // namespace game
