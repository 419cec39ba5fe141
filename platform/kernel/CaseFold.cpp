/*
 * Folds text to a common case and compares texts through it. Both foldCase and equalsNoCase first
 * look for pure ASCII and then work byte by byte; other text is decoded one UTF-8 character at a
 * time and folded through the shared locale services.
 */
#include "platform/kernel/CaseFold.h"

#include "platform/kernel/LocaleServices.h"

#include <algorithm>
#include <cstdint>
#include <unicode/utf8.h>

namespace win::kernel {

namespace {

// The cast matters where char is signed: 0xC3 would be negative there and pass as ASCII. Empty
// text counts as ASCII.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    if (isAscii(text)) {
        std::transform(text.begin(), text.end(), std::back_inserter(out), asciiLower);
        return out;
    }
    // Simple (one-to-one) folding, as the platform matches names: "Ä" meets "ä", while "ß"
    // stays apart from "ss". Bytes that are not UTF-8 are kept as they are.
    const LocaleServices& services = localeServices();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        UChar32 c = 0;
        U8_NEXT_OR_FFFD(bytes, i, text.size(), c);
        // U+FFFD stands for a broken sequence unless the text really holds its three bytes.
        // Copying broken bytes raw keeps two differently broken names apart.
        if (c == 0xFFFD && text.compare(start, i - start, "\xEF\xBF\xBD") != 0) {
            out.append(text.substr(start, i - start));
            continue;
        }
        uint8_t encoded[U8_MAX_LENGTH];
        size_t length = 0;
        U8_APPEND_UNSAFE(encoded, length, services.foldCase(c));
        out.append(reinterpret_cast<const char*>(encoded), length);
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        return equalsAsciiNoCase(a, b);
    }
    // One ASCII side does not settle it: the Kelvin sign folds to a plain "k".
    return foldCase(a) == foldCase(b);
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads b as far as a reaches.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

} // namespace win::kernel
