/*
 * Checks the JSON string writer and the UTF-8 length function against fixed byte strings. One
 * table pairs input bytes with the exact literal expected, and a second test calls the length
 * function directly at the edges of its ranges.
 */
#include "tools/tokla/JsonText.h"

#include <gtest/gtest.h>
#include <string>

namespace tokla {
namespace {

std::string json(std::string_view bytes) {
    std::string out;
    appendJsonString(out, bytes);
    return out;
}

TEST(JsonText, EscapesAndUtf8) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // The case with a zero byte passes its length, 3, since a plain literal would end at the zero.
    // Expected values that contain raw UTF-8 bytes use ordinary literals, because \x is not an
    // escape in a raw string.
    const Case cases[] = {
        {"", R"("")"},
        {"plain text 123", R"("plain text 123")"},
        {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f", "\"\x7f\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Bytes outside valid UTF-8 are read as Latin-1.
        {"caf\xe9", R"("caf\u00e9")"},
        {"\xc3", R"("\u00c3")"},           // truncated sequence
        {"\xc3(", R"("\u00c3(")"},         // bad continuation
        {"\xc0\xaf", R"("\u00c0\u00af")"}, // overlong
        {"\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},           // surrogate
        {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"}, // above U+10FFFF
        {"\xf5\x80", R"("\u00f5\u0080")"},
        {"\x80\xc3\xa9", "\"\\u0080\xc3\xa9\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json(c.bytes), c.expected);
    }
}

// DF BF, EF BF BF and F4 8F BF BF are the highest sequences of two, three and four bytes. F0 8F is
// one below the lowest second byte allowed after F0, and C1 is no valid lead.
TEST(JsonText, SequenceLengths) {
    EXPECT_EQ(utf8SequenceLength(""), 0u);
    EXPECT_EQ(utf8SequenceLength("a"), 1u);
    EXPECT_EQ(utf8SequenceLength("\xdf\xbf"), 2u);
    EXPECT_EQ(utf8SequenceLength("\xef\xbf\xbf"), 3u);
    EXPECT_EQ(utf8SequenceLength("\xf4\x8f\xbf\xbf"), 4u);
    EXPECT_EQ(utf8SequenceLength("\xf0\x8f\xbf\xbf"), 0u);
    EXPECT_EQ(utf8SequenceLength("\xc1\xbf"), 0u);
}

} // namespace
} // namespace tokla
