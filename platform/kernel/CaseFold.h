#pragma once
// Names of files, registry keys and profile entries compare without regard to case, as the
// platform's users expect. ASCII text, by far the usual case, is folded by hand; anything else goes
// through ICU's full case folding so that "Ä" and "ä" match too.

#include <string>
#include <string_view>

namespace win::kernel {

std::string foldCase(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// Only the letters A to Z meet their lower-case forms; every other byte must be equal. For
// names that are ASCII by definition (members, keywords such as "True"), where no other letter
// may match.
bool equalsAsciiNoCase(std::string_view a, std::string_view b);

} // namespace win::kernel
