/*
 * Turns arbitrary bytes into a quoted JSON string in one pass from left to right. The pass copies
 * runs of plain bytes whole, asks for the length of a UTF-8 sequence at a byte of 0x80 or above,
 * and escapes one byte where neither applies. There is no shared state; output is appended to the
 * caller's string, so earlier content stays.
 */
#include "tools/tokla/JsonText.h"

#include <cstdint>

namespace tokla {

namespace {

bool isContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Bytes that need no escaping: printable ASCII other than the quote and the backslash.
bool isPlain(uint8_t b) {
    return b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
}

void appendEscapedByte(std::string& out, uint8_t b) {
    static const char hex[] = "0123456789abcdef";
    switch (b) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\u00";
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
}

} // namespace

size_t utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so they
    // end in the last branch, as does a lone continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so at(1) is not read past the end. E0 80 AF fails here, because
    // after E0 the second byte must be at least A0.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    // Only the second byte has a narrowed range; the third and fourth may be any continuation
    // byte.
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i))) {
            return 0;
        }
    }
    return length;
}

void appendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    size_t i = 0;
    while (i < bytes.size()) {
        size_t run = i;
        while (run < bytes.size() && isPlain(static_cast<uint8_t>(bytes[run]))) {
            ++run;
        }
        out.append(bytes.data() + i, run - i);
        i = run;
        if (i == bytes.size()) {
            break;
        }
        const auto b = static_cast<uint8_t>(bytes[i]);
        if (b >= 0x80) {
            if (size_t n = utf8SequenceLength(bytes.substr(i)); n > 0) {
                out.append(bytes.data() + i, n);
                i += n;
                continue;
            }
        }
        appendEscapedByte(out, b);
        ++i;
    }
    out += '"';
}

} // namespace tokla
