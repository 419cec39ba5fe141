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

// The letters A to Z as a to z; every other byte as it is.
inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Orders texts as sorted lists and folder listings keep them: byte by byte as unsigned values
// with A to Z read as a to z (so "_" comes before the letters and bytes from 0x80 after them),
// a text before any longer text it begins. Negative, zero or positive, as memcmp.
inline int compareAsciiNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            const auto x = static_cast<unsigned char>(asciiLower(a[i]));
            const auto y = static_cast<unsigned char>(asciiLower(b[i]));
            if (x != y) {
                return x < y ? -1 : 1;
            }
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace win::kernel
