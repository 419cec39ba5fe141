#pragma once
// Text in double quotes with the escapes \\ \" \n \r \t and \xHH (two hex digits), as the
// platform's registry files and the form files store it: any byte can be written, and a reader
// finds the end of the text without looking past its closing quote.

#include <cstddef>
#include <string>
#include <string_view>

namespace win::kernel {

enum class UnquoteError { None, NotQuoted, Unterminated, BadHexEscape, UnknownEscape };

struct Unquoted {
    std::string text;
    // Bytes taken from the input, both quotes included (when error is None).
    size_t length = 0;
    UnquoteError error = UnquoteError::None;
    // Where the faulty escape's backslash stands (BadHexEscape, UnknownEscape).
    size_t errorAt = 0;
};

// Reads the quoted text at the front of `in`.
Unquoted unquoteText(std::string_view in);

// Appends text in quotes with those escapes; other control characters as \xhh.
void appendQuotedText(std::string& out, std::string_view text);

} // namespace win::kernel
