#pragma once
// Text layout shared by the text calls: mnemonic prefixes, ellipses, line breaking and tab
// expansion. Widths come from a measuring function, so the rules can be checked without fonts.
// Text is UTF-8; cuts fall only on character boundaries.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

using MeasureFn = std::function<int(std::string_view)>;

// Text with "&" prefixes resolved: "&&" is a literal "&", "&x" underlines x.
struct PrefixedText {
    std::string text;
    struct Mark {
        size_t offset; // byte offset of the underlined character in text
        size_t length; // its length in bytes
    };
    std::vector<Mark> underlines;
};

PrefixedText stripPrefixes(std::string_view text);

// A shortened text: the first headLength bytes of the original, "...", then the original from
// tailStart on. Unshortened text has headLength == tailStart == size and no dots.
struct Elided {
    std::string text;
    size_t headLength = 0;
    size_t tailStart = 0;
    bool shortened = false;
    // Where a byte of the original ended up, or npos when it was cut out.
    size_t map(size_t offset) const;
};

// Cuts characters from the end and appends "..." until the text fits maxWidth.
Elided endEllipsis(std::string_view text, int maxWidth, const MeasureFn& width);
// Keeps the part from the last "\" or "/" on and cuts characters from the end of what precedes
// it, putting "..." in their place, until the text fits. Text without a separator is unchanged.
Elided pathEllipsis(std::string_view text, int maxWidth, const MeasureFn& width);

// Lines at "\n" (a "\r" before it is dropped); with wordBreak, lines longer than maxWidth are
// broken after spaces, and a word longer than a line is broken between characters.
std::vector<std::string> breakLines(std::string_view text, bool wordBreak, int maxWidth,
                                    const MeasureFn& width);

// Tabs replaced by spaces up to the next multiple of tabWidth pixels.
std::string expandTabs(std::string_view text, int tabWidth, const MeasureFn& width);

// Byte length of the UTF-8 character starting at text[offset] (1 for a stray byte).
size_t charLength(std::string_view text, size_t offset);

} // namespace gdi
