#include "platform/kernel/CaseFold.h"

#include <algorithm>
#include <cstdint>
#include <unicode/unistr.h>

namespace win::kernel {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string foldCase(std::string_view text) {
    // Texts too long for ICU's 32-bit lengths are never names; folding their ASCII is enough.
    if (isAscii(text) || text.size() > 0x7FFFFFFFu) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), asciiLower);
        return out;
    }
    auto folded = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    folded.foldCase();
    std::string out;
    folded.toUTF8String(out);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return asciiLower(x) == asciiLower(y); });
    }
    return foldCase(a) == foldCase(b);
}

} // namespace win::kernel
