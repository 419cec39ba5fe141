// Prefixes, ellipses and line breaking with a fixed-width measure: 5 pixels per character.

#include "platform/gdi/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace gdi;

// Runs the text layout helpers on plain strings, without a font or a device context. The ellipsis,
// line and tab functions receive fiveEach as their measure, so a width divided by 5 is the number
// of characters that fit. It counts the bytes that do not continue a UTF-8 character, which makes
// a two-byte letter 5 wide like any other.
int fiveEach(std::string_view s) {
    int chars = 0;
    for (unsigned char c : s) {
        chars += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return chars * 5;
}

TEST(Prefixes, AmpersandUnderlinesTheNextCharacterAndDoubledIsLiteral) {
    struct Case {
        const char* in;
        const char* out;
        std::vector<size_t> marks;
    };
    // Marks are byte offsets into the stripped text, not the input: "Save &As" gives 5. In "&&&x"
    // the first two ampersands become one literal and the third marks the x at offset 1. An
    // ampersand with nothing after it is dropped.
    const Case cases[] = {
        {"&File", "File", {0}},
        {"Save &As", "Save As", {5}},
        {"Fish && Chips", "Fish & Chips", {}},
        {"&&&x", "&x", {1}},
        {"trailing&", "trailing", {}},
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", {0}},
    };
    for (const auto& c : cases) {
        PrefixedText p = stripPrefixes(c.in);
        EXPECT_EQ(p.text, c.out) << c.in;
        std::vector<size_t> offsets;
        for (const auto& m : p.underlines) {
            offsets.push_back(m.offset);
        }
        EXPECT_EQ(offsets, c.marks) << c.in;
    }
    // The underline length is in bytes as well, so this two-byte letter has to be covered whole.
    EXPECT_EQ(stripPrefixes("&\xC3\xA9").underlines.at(0).length, 2u);
}

TEST(Ellipsis, EndEllipsisKeepsWhatFitsWithTheDots) {
    struct Case {
        const char* in;
        int width;
        const char* out;
    };
    // Width 40 holds eight characters, five letters and three dots. In the last case 20 holds
    // four, so one two-byte letter stays before the dots.
    const Case cases[] = {
        {"Hello", 25, "Hello"}, // fits exactly
        {"Hello world", 40, "Hello..."},
        {"Hello world", 15, "..."},
        {"Hello world", 5, "..."}, // the dots alone, clipped when drawn
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, "\xC3\xA9..."}, // cuts between characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(endEllipsis(c.in, c.width, fiveEach).text, c.out) << c.in << " @" << c.width;
    }
}

TEST(Ellipsis, PathEllipsisKeepsTheLastComponent) {
    struct Case {
        const char* in;
        int width;
        const char* out;
    };
    // Width 90 holds 18 characters: the nine of "\june.txt", three dots and six from the start. At
    // 60 the tail with its dots already needs 65, so nothing of the start is left. Without a
    // separator the text comes back unchanged, although it measures 85.
    const Case cases[] = {
        {"C:\\Data\\Reports\\june.txt", 200, "C:\\Data\\Reports\\june.txt"},
        {"C:\\Data\\Reports\\june.txt", 90, "C:\\Dat...\\june.txt"},
        {"/home/ann/notes.txt", 60, ".../notes.txt"},
        {"/home/ann/notes.txt", 20, ".../notes.txt"}, // even the tail is too long: kept whole
        {"no-separator-here", 20, "no-separator-here"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathEllipsis(c.in, c.width, fiveEach).text, c.out) << c.in << " @" << c.width;
    }
}

TEST(Ellipsis, MapFollowsBytesThroughTheCut) {
    Elided e = pathEllipsis("C:\\Data\\Reports\\june.txt", 90, fiveEach);
    ASSERT_EQ(e.text, "C:\\Dat...\\june.txt");
    // The map takes a byte offset in the original and gives its place in the shortened text, or
    // npos when the byte was removed.
    EXPECT_EQ(e.map(0), 0u);
    EXPECT_EQ(e.map(6), std::string::npos);    // the last "a" of Data was cut out
    // Offset 16 becomes 10, after six kept characters, three dots and the separator.
    EXPECT_EQ(e.map(16), e.text.find("june")); // "j" moved left past the dots
}

TEST(LineBreaking, BreaksAtNewlinesAndAfterSpacesWhenWrapping) {
    // A carriage return with its newline counts as one break.
    EXPECT_EQ(breakLines("one\r\ntwo\nthree", false, 0, fiveEach),
              (std::vector<std::string>{"one", "two", "three"}));
    // "the quick" measures 45 and fits in 50, while adding "brown" would need 75. The space at the
    // break is dropped.
    EXPECT_EQ(breakLines("the quick brown fox", true, 50, fiveEach),
              (std::vector<std::string>{"the quick", "brown fox"}));
    // A word wider than the line is cut wherever it is full, here after four characters.
    EXPECT_EQ(breakLines("abcdefghij", true, 20, fiveEach),
              (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // Two newlines in a row keep an empty line between them.
    EXPECT_EQ(breakLines("a\n\nb", true, 50, fiveEach), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Tabs, ExpandToTheNextStop) {
    // Stops lie every 20 pixels, or four characters. After "a" at 5 three spaces reach the next
    // one.
    EXPECT_EQ(expandTabs("a\tb", 20, fiveEach), "a   b");
    // Text that ends exactly on a stop moves on to the following one, so a tab always leaves a
    // gap.
    EXPECT_EQ(expandTabs("abcd\tb", 20, fiveEach), "abcd    b");
}

} // namespace
