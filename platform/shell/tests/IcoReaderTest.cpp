/*
 * Feeds .ico files built by the fixtures to IconFile and compares the decoded pixels with the
 * pictures they were made from. Damage shows up at two levels: a bad directory makes the IconFile
 * constructor throw, while a bad picture leaves the file readable and makes picture() try a
 * sibling or return nothing. Calling decodeIconPicture or decodeIconPng directly brings out the
 * error that picture() keeps back. The tests match the place named in the IconFormatError message,
 * so those texts are part of what is checked.
 */
#include "platform/shell/IconDecode.h"
#include "platform/shell/IconFile.h"
#include "platform/shell/tests/IconFixtures.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace win::shell::test {
namespace {

constexpr uint32_t kInk = 0xFF1020C0;
constexpr uint32_t kPaper = 0xFFF0E0A0;

// A 32-bit picture with partial alpha, which only 32-bit and PNG entries can carry.
IconImage translucentIcon(int side) {
    IconImage image = patternIcon(side, kInk, kPaper);
    // The last pixel lies in the corner opposite the transparent one, so the picture holds alpha
    // 0, 0x80 and 0xFF together.
    image.argb[static_cast<size_t>(side) * side - 1] = 0x80FF0000;
    return image;
}

// Returns an empty string when the one icon decodes, the exception's text when the constructor
// throws, and "no picture" when the directory is sound but the picture is not.
// DamagedFilesAreRejectedWithTheirPlace branches on that last text.
std::string errorOf(const std::vector<uint8_t>& bytes) {
    try {
        IconFile file(bytes);
        if (file.count() != 1) {
            return "no icons";
        }
        return file.picture(0, 16) ? "" : "no picture";
    } catch (const IconFormatError& e) {
        return e.what();
    }
}

// The two-colour pattern fits even the 2 palette entries of 1 bit, because transparent pixels go
// to the mask and take no entry. The translucent picture is kept for the 32-bit and PNG rows.
TEST(IcoReader, EveryDepthDecodesToTheSamePixels) {
    const IconImage two = patternIcon(16, kInk, kPaper);
    struct Case {
        const char* name;
        int bits;
        IconImage image;
        bool png;
    } cases[] = {
        {"1-bit", 1, two, false},
        {"4-bit", 4, two, false},
        {"8-bit", 8, two, false},
        {"24-bit", 24, two, false},
        {"32-bit", 32, translucentIcon(16), false},
        {"PNG", 32, translucentIcon(16), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = c.png ? pngPicture(c.image) : dibPicture(c.image, c.bits);
        const IconFile file(icoFile({{16, c.bits, data}}));
        ASSERT_EQ(file.count(), 1u);
        const auto picture = file.picture(0, 16);
        ASSERT_TRUE(picture);
        EXPECT_EQ(*picture, c.image);
    }
}

TEST(IcoReader, ThirtyTwoBitWithoutAlphaTakesTheMask) {
    IconImage image = patternIcon(16, kInk, kPaper);
    auto data = dibPicture(image, 32);
    // Clear every alpha byte of the colour rows: only the mask then says what is transparent.
    for (size_t i = 40 + 3; i < 40 + 16 * 16 * 4; i += 4) {
        data[i] = 0;
    }
    const auto picture = IconFile(icoFile({{16, 32, data}})).picture(0, 16);
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, image);
}

TEST(IcoReader, ChoosesTheClosestEntryAndScales) {
    const IconImage small = patternIcon(16, kInk, kPaper);
    const IconImage large = patternIcon(32, 0xFF0000FF, 0xFF0000FF); // one colour
    const IconFile file(icoFile({{16, 8, dibPicture(small, 8)}, {32, 32, pngPicture(large)}}));
    // Two sizes of one picture count as one icon; picture() then chooses between its entries.
    ASSERT_EQ(file.count(), 1u);
    EXPECT_EQ(*file.picture(0, 16), small);
    EXPECT_EQ(*file.picture(0, 32), large);
    // 24 pixels: scaled down from the larger entry, so the colours are the large one's.
    const auto scaled = file.picture(0, 24);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width, 24);
    // The alpha byte is masked off, so this line checks only which entry the colour came from.
    EXPECT_EQ(scaled->at(23, 23) & 0xFFFFFF, 0x0000FFu);
    // 48 pixels: nothing larger, so the 32 is scaled up.
    EXPECT_EQ(file.picture(0, 48)->at(47, 47), large.at(31, 31));
}

// The damaged picture comes first and is listed with 32 bits against the sibling's 4, so a reader
// that looks at the directory alone has every reason to prefer it. The result must still be the
// intact one.
TEST(IcoReader, DamagedPictureFallsBackToASibling) {
    const IconImage small = patternIcon(16, kInk, kPaper);
    auto broken = dibPicture(small, 8);
    broken[14] = 7; // no such depth
    const IconFile file(icoFile({{16, 32, broken}, {16, 4, dibPicture(small, 4)}}));
    EXPECT_EQ(*file.picture(0, 16), small);
}

TEST(IcoReader, DamagedFilesAreRejectedWithTheirPlace) {
    const IconImage image = patternIcon(16, kInk, kPaper);
    const auto good = icoFile({{16, 8, dibPicture(image, 8)}});
    // The picture follows the 6 byte file header and one 16 byte entry. In the entry, 6 + 8 is the
    // data size and 6 + 12 the data offset; the picture's own header fields are reached from this
    // position.
    const size_t picture = 6 + 16;
    struct Case {
        const char* where;
        // Each change spoils one field. The good file has 1406 bytes, so 200 entries, needing 6 +
        // 16 * 200 = 3206, overrun it. The stored height counts colour and mask rows together: 33
        // cannot be halved, and 64 means 32 rows of 16 bytes, 512 where only 320 remain after the
        // palette.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"icon directory", [](auto& b) { b.resize(10); }},
        {"icon entry count", [](auto& b) { b[4] = 0; }},
        {"icon directory", [](auto& b) { b[4] = 200; }},
        {"icon entry data range", [](auto& b) { put32(b, 6 + 8, 0xFFFFFFF0u); }},
        {"icon entry data range", [](auto& b) { put32(b, 6 + 12, 0xFFFFFFF0u); }},
        {"icon entry offset", [](auto& b) { put32(b, 6 + 12, 2); }},
        {"bitmap header size", [&](auto& b) { put32(b, picture, 12); }},
        {"bitmap height", [&](auto& b) { put32(b, picture + 8, 33); }},
        {"bitmap width", [&](auto& b) { put32(b, picture + 4, 0x7FFFFFFF); }},
        {"bitmap bit count", [&](auto& b) { b[picture + 14] = 7; }},
        {"bitmap compression", [&](auto& b) { b[picture + 16] = 1; }},
        {"bitmap palette count", [&](auto& b) { put32(b, picture + 32, 257); }},
        {"bitmap colour rows", [&](auto& b) { put32(b, picture + 8, 64); }},
        {"icon mask",
         [](auto& b) {
             // The entry's size shrinks with the file, or the data range check would fail before
             // the mask is looked at. 44 of the 64 mask bytes remain.
             b.resize(b.size() - 20);
             put32(b, 6 + 8, get32(b, 6 + 8) - 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto bytes = good;
        c.damage(bytes);
        const std::string error = errorOf(bytes);
        if (error == "no picture") {
            // Picture damage leaves the file readable; the decoder names the place.
            IconFile file(bytes);
            EXPECT_THAT([&] { decodeIconPicture(file.groups()[0].entries[0].data); },
                        testing::ThrowsMessage<IconFormatError>(testing::HasSubstr(c.where)));
        } else {
            EXPECT_THAT(error, testing::HasSubstr(c.where));
        }
    }
}

TEST(IcoReader, PngHeaderBoundsTheDecoder) {
    auto png = pngPicture(patternIcon(16, kInk, kPaper));
    // Part of the message expected when the bytes at offset `at` are overwritten. A PNG starts
    // with an 8 byte signature and a 4 byte length, which puts the first chunk's type at 12, its
    // width at 16 and its height at 20.
    struct Case {
        const char* where;
        size_t at;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"PNG width", 16, {0, 0x10, 0, 0}}, // 4096 wide
        {"PNG height", 20, {0, 0, 0, 0}},   // empty
        {"PNG header chunk", 12, {'I', 'D', 'A', 'T'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto bytes = png;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<ptrdiff_t>(c.at));
        EXPECT_THAT([&] { decodeIconPng(ByteView(bytes)); },
                    testing::ThrowsMessage<IconFormatError>(testing::HasSubstr(c.where)));
    }
    // The header fields are left alone here and half of the stream is missing, so the error must
    // name the data instead of a field.
    png.resize(png.size() / 2);
    EXPECT_THAT([&] { decodeIconPng(ByteView(png)); },
                testing::ThrowsMessage<IconFormatError>(testing::HasSubstr("PNG data")));
}

// Data that does not start like an icon file gives a count of 0 and no exception, and so does
// empty input. A file that does start like one and is then cut short is rejected instead.
TEST(IcoReader, OtherDataHoldsNoIcons) {
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', '\n'};
    EXPECT_EQ(IconFile(text).count(), 0u);
    EXPECT_EQ(IconFile({}).count(), 0u);
}

} // namespace
} // namespace win::shell::test
