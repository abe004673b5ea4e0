#pragma once
// Which addresses the game hands to the desktop to open: web pages only.

#include <string_view>

namespace Snippets::Settings {

// True for an address that starts with "http://" or "https://" (the scheme in
// any case), has something after the "//", and holds no control character (a
// line break or a NUL could not be passed on as it is). Everything else, such as
// "file:", "javascript:", "mailto:" or a bare path, is refused.
bool IsWebAddress(std::string_view address);

} // namespace Snippets::Settings
