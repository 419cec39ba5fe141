/*
 * Converts between raw bytes and double-quoted text with backslash escapes. The reader walks the
 * input once, copying plain bytes and translating escapes, and stops at the first unescaped quote;
 * length then tells the caller how far to move on. The writer escapes whatever the reader would
 * otherwise misread, so reading back what it wrote gives the same bytes.
 */
#include "platform/kernel/QuotedText.h"

#include <cstdio>

namespace win::kernel {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The character an escape letter stands for; nothing for 'x' and unknown letters.
int simpleEscape(char letter) {
    switch (letter) {
    case '\\':
    case '"':
        return letter;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return -1;
    }
}

Unquoted failed(UnquoteError error, size_t at = 0) {
    Unquoted out;
    out.error = error;
    out.errorAt = at;
    return out;
}

} // namespace

Unquoted unquoteText(std::string_view in) {
    if (in.empty() || in.front() != '"') {
        return failed(UnquoteError::NotQuoted);
    }
    Unquoted out;
    size_t i = 1;
    while (i < in.size() && in[i] != '"') {
        if (in[i] != '\\') {
            out.text += in[i++];
            continue;
        }
        const size_t at = i;
        // A backslash as the last byte has no letter after it; without this check the next read
        // would run past the end.
        if (i + 1 >= in.size()) {
            return failed(UnquoteError::Unterminated);
        }
        const char letter = in[i + 1];
        if (const int c = simpleEscape(letter); c >= 0) {
            out.text += static_cast<char>(c);
            i += 2;
        } else if (letter == 'x') {
            // Digits beyond the end count as invalid, so a cut-off \x4 gives BadHexEscape, not
            // Unterminated. With \x41, hi is 4 and lo is 1, which makes 65, the letter A.
            const int hi = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
            const int lo = i + 3 < in.size() ? hexDigit(in[i + 3]) : -1;
            if (hi < 0 || lo < 0) {
                return failed(UnquoteError::BadHexEscape, at);
            }
            out.text += static_cast<char>(hi * 16 + lo);
            i += 4;
        } else {
            return failed(UnquoteError::UnknownEscape, at);
        }
    }
    if (i >= in.size()) {
        return failed(UnquoteError::Unterminated);
    }
    out.length = i + 1;
    return out;
}

void appendQuotedText(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are copied through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace win::kernel
