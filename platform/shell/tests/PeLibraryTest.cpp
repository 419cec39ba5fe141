/*
 * Writes icon libraries with writeIconLibrary and reads them back through IconFile, first whole
 * and then with single fields spoiled or the end cut off. Resources form a tree of type, name and
 * language directories that ends in a data entry, and the damage tests walk it by hand to reach
 * the field they change. The offsets below must therefore agree with the writer's layout. Unlike a
 * damaged picture in an .ico file, damage to this structure is expected to throw from the IconFile
 * constructor.
 */
#include "platform/shell/IconFile.h"
#include "platform/shell/IconLibraryWriter.h"
#include "platform/shell/tests/IconFixtures.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace win::shell::test {
namespace {

// Where the writer puts things: headers in the first 0x200 bytes, the resource section after.
constexpr size_t kSection = 0x200;
// The 0x40 byte DOS header, the 4 byte signature and the 20 byte file header come first, which
// gives 0x58. The optional header takes 0xE0 bytes, so the section table starts at 0x138.
constexpr size_t kOptionalHeader = 0x40 + 4 + 20;
constexpr size_t kSectionTable = kOptionalHeader + 0xE0;

// Both colours depend on n, so a mix-up between icons shows in the pixels: n = 1 gives ink
// 0xFF101010 and paper 0xFF800011, n = 2 gives 0xFF202020 and 0xFF800022.
IconImage colourIcon(int side, int n) {
    return patternIcon(side, 0xFF000000u | static_cast<uint32_t>(n * 0x101010),
                       0xFF800000u | static_cast<uint32_t>(n * 17));
}

LibraryPicture pngEntry(const IconImage& image) {
    return {image.width, image.height, 32, pngPicture(image)};
}

std::vector<LibraryIcon> threeIcons() {
    std::vector<LibraryIcon> icons;
    for (int n = 0; n < 3; ++n) {
        // Mixed storage: the first icon's pictures as PNG, the others as bitmaps.
        const IconImage small = colourIcon(16, n), large = colourIcon(32, n);
        icons.push_back(n == 0 ? LibraryIcon{{pngEntry(small), pngEntry(large)}}
                               : LibraryIcon{{encodeIconDib(small), encodeIconDib(large)}});
    }
    return icons;
}

TEST(PeLibrary, RoundTripKeepsOrderIdsAndPixels) {
    const IconFile file(writeIconLibrary(threeIcons()));
    ASSERT_EQ(file.count(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // The writer numbers the groups from 1 while positions count from 0, so id 2 is found at
        // index 1. An unknown id or position gives an empty result, not an exception.
        EXPECT_EQ(file.groups()[n].id, n + 1);
        EXPECT_EQ(file.groups()[n].entries.size(), 2u);
        EXPECT_EQ(*file.picture(n, 16), colourIcon(16, static_cast<int>(n)));
        EXPECT_EQ(*file.picture(n, 32), colourIcon(32, static_cast<int>(n)));
    }
    EXPECT_EQ(file.indexOfId(2), 1u);
    EXPECT_FALSE(file.indexOfId(4));
    EXPECT_FALSE(file.picture(3, 16));
}

TEST(PeLibrary, HeadersAreThoseOfADll) {
    const auto bytes = writeIconLibrary(threeIcons());
    EXPECT_EQ(bytes.size() % 0x200, 0u);
    EXPECT_EQ(get32(bytes, 0x40), 0x00004550u);
    // The file header starts at 0x44. This read takes in two 16-bit fields, and the
    // characteristics are the upper one.
    EXPECT_EQ(get32(bytes, 0x44 + 16) >> 16 & 0x2000, 0x2000u); // DLL characteristic
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[kSectionTable]), 5), ".rsrc");
    // The section's stored size covers the resource directory size the header announces.
    EXPECT_GE(get32(bytes, kSectionTable + 16), get32(bytes, kOptionalHeader + 96 + 20));
}

TEST(PeLibrary, EmptyLibraryAndPlainExecutableHoldNoIcons) {
    EXPECT_EQ(IconFile(writeIconLibrary({})).count(), 0u);
    auto bytes = writeIconLibrary({});
    put32(bytes, kOptionalHeader + 96 + 16, 0); // no resource directory
    EXPECT_EQ(IconFile(bytes).count(), 0u);
}

TEST(PeLibrary, GroupNamingAMissingPictureKeepsTheRest) {
    std::vector<LibraryIcon> icons{{{encodeIconDib(colourIcon(16, 1))}}};
    auto bytes = writeIconLibrary(icons);
    // The single RT_ICON resource gets id 9: the group's reference to id 1 finds nothing.
    put32(bytes, kSection + 32 + 16, 9);
    const IconFile file(bytes);
    ASSERT_EQ(file.count(), 1u);
    // The group stays in the list without entries, so the positions of other groups would not
    // shift.
    EXPECT_TRUE(file.groups()[0].entries.empty());
    EXPECT_FALSE(file.picture(0, 16));
}

TEST(PeLibrary, DamagedFilesAreRejectedWithTheirPlace) {
    const auto good = writeIconLibrary(threeIcons());
    const size_t rootIconEntry = kSection + 16; // RT_ICON, first in the root
    // The second root entry leads to the group directory. The top bit of an offset marks a
    // subdirectory and is masked off; the rest counts from the start of the section.
    const size_t groupNames = get32(good, rootIconEntry + 8 + 4) & 0x7FFFFFFF;
    struct Case {
        const char* where;
        // The loop cases point an entry back at a directory already on the path: offset 0 is the
        // root itself, and groupNames is the directory that holds the entry.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"DOS header", [](auto& b) { b.resize(0x3E); }},
        {"PE signature", [](auto& b) { put32(b, 0x3C, 0x7FFFFFF0); }},
        {"PE signature", [](auto& b) { b[0x41] = 'X'; }},
        {"optional header magic", [](auto& b) { b[kOptionalHeader] = 0; }},
        {"section count", [](auto& b) { b[0x46] = 200; }},
        {"section table", [](auto& b) { b.resize(0x150); }},
        {"section data range", [](auto& b) { put32(b, kSectionTable + 20, 0x10000000); }},
        {"section data range", [](auto& b) { b.resize(0x300); }},
        {"resource directory", [](auto& b) { put32(b, kOptionalHeader + 96 + 16, 0x9000); }},
        {"resource directory entries",
         [](auto& b) {
             // These two bytes count the entries with ids in the root directory. They become
             // 0x7FFF, so 32767 entries of 8 bytes would have to follow.
             b[kSection + 14] = 0xFF;
             b[kSection + 15] = 0x7F;
         }},
        {"resource directory",
         [&](auto& b) { put32(b, rootIconEntry + 4, 0x80000000u | 0x7FFFFF00u); }},
        {"resource directory loop", [&](auto& b) { put32(b, rootIconEntry + 4, 0x80000000u); }},
        {"resource directory loop",
         [&](auto& b) { put32(b, kSection + groupNames + 16 + 4, 0x80000000u | groupNames); }},
        {"resource data entry",
         [&](auto& b) {
             const size_t language = get32(b, kSection + groupNames + 16 + 4) & 0x7FFFFFFF;
             // Setting the top bit turns the link to a data entry into a link to a directory,
             // where the language level must end in data.
             put32(b, kSection + language + 20, 0x80000000u | get32(b, kSection + language + 20));
         }},
        {"resource data range",
         [&](auto& b) {
             const size_t language = get32(b, kSection + groupNames + 16 + 4) & 0x7FFFFFFF;
             const size_t entry = get32(b, kSection + language + 20);
             put32(b, kSection + entry + 4, 0x00FFFFFF); // size past the section
         }},
        {"resource type directory", [&](auto& b) { put32(b, rootIconEntry + 4, 32); }},
        {"icon group header",
         [&](auto& b) {
             const size_t language = get32(b, kSection + groupNames + 16 + 4) & 0x7FFFFFFF;
             const size_t entry = get32(b, kSection + language + 20);
             // Three steps lead to the group's bytes: the first name entry gives the language
             // directory, that one's first entry gives the data entry, and its address less the
             // section's 0x1000 gives an offset in the section.
             const size_t data = get32(b, kSection + entry) - 0x1000;
             b[kSection + data + 2] = 2; // a cursor group
         }},
        {"icon group entries",
         [&](auto& b) {
             const size_t language = get32(b, kSection + groupNames + 16 + 4) & 0x7FFFFFFF;
             const size_t entry = get32(b, kSection + language + 20);
             const size_t data = get32(b, kSection + entry) - 0x1000;
             b[kSection + data + 4] = 0xFF; // more entries than the resource holds
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto bytes = good;
        c.damage(bytes);
        EXPECT_THAT([&] { IconFile file(bytes); },
                    testing::ThrowsMessage<IconFormatError>(testing::HasSubstr(c.where)));
    }
}

TEST(PeLibrary, EveryTruncationIsRejected) {
    // The section's stored bytes run to the end of the file, so any cut leaves them short.
    const auto good = writeIconLibrary(threeIcons());
    // Lengths start at 0x40, where the DOS header is just complete. The step of 7 varies the
    // alignment of the cut without trying each length.
    for (size_t length = 0x40; length < good.size(); length += 7) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_THROW(IconFile file(cut), IconFormatError);
    }
}

} // namespace
} // namespace win::shell::test
