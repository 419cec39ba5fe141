/*
 * Tests icon extraction against small libraries built in memory and written under a test root.
 * Each icon has one solid colour derived from its number, so a single pixel of a returned handle
 * tells which icon it came from, even after scaling. The fixture puts a four-icon Test.dll into
 * the system directory before each test; tests that need other files add them. factsOf reads
 * handles back, and the tests destroy the icons they were given.
 */
#include "platform/gdi/Icon.h"
#include "platform/gdi/IconStore.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/Root.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconLibraryWriter.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/tests/IconFixtures.h"
#include "platform/shell/tests/ShellTestRoot.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace win::shell::test {
namespace {

// Icon 0 gives 0xFF302010 and icon 1 gives 0xFF604020. For icon 7 the product 0x1810080 runs into
// the top byte, where the OR with 0xFF absorbs it, leaving 0xFF810080.
uint32_t colourOf(int n) {
    return 0xFF000000u | static_cast<uint32_t>(0x302010 * (n + 1));
}

// Both pattern colours are the same, which leaves a single colour to look for.
IconImage solidIcon(int side, int n) {
    return patternIcon(side, colourOf(n), colourOf(n));
}

// Four icons: 0 and 1 with both sizes, 2 with only a 32-pixel picture, 3 with only 16.
std::vector<uint8_t> fourIconLibrary() {
    std::vector<LibraryIcon> icons;
    for (int n = 0; n < 4; ++n) {
        LibraryIcon icon;
        if (n != 2) {
            icon.pictures.push_back(encodeIconDib(solidIcon(16, n)));
        }
        if (n != 3) {
            icon.pictures.push_back(encodeIconDib(solidIcon(32, n)));
        }
        icons.push_back(icon);
    }
    return writeIconLibrary(icons);
}

struct IconFacts {
    int width = 0;
    int height = 0;
    uint32_t centre = 0;
};

// A handle without pixels gives all zeros, so a failed extraction shows up as a wrong width and
// not as a crash.
IconFacts factsOf(HICON icon) {
    const auto pixels = gdi::iconPixels(icon);
    if (!pixels) {
        return {};
    }
    // The sample is taken at (30, 30) in a 32-pixel icon and at (14, 14) in a 16-pixel one; with
    // solid icons any opaque spot would do.
    return {pixels->width(), pixels->height(),
            pixels->at(pixels->width() - 2, pixels->height() - 2)};
}

class ExtractIcon : public ShellTestRoot {
protected:
    void SetUp() override {
        ShellTestRoot::SetUp();
        putSystemFile("Test.dll", fourIconLibrary());
    }
};

TEST_F(ExtractIcon, CountsIconsByAnySpellingOfThePath) {
    for (const std::string name :
         {"Test.dll", "test.DLL", "C:\\WINDOWS\\SYSTEM\\Test.dll", "c:/windows/system/TEST.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ExtractIconExA(name, -1, nullptr, nullptr, 0), 4u);
    }
    // The count comes back as the handle's value, so this is no icon and must not be destroyed.
    EXPECT_EQ(ExtractIconA(HMODULE{}, "Test.dll", 0xFFFFFFFFu).value, 4u);
}

TEST_F(ExtractIcon, ExtractsLargeAndSmallBySizeAndIndex) {
    // The library has positions 0 to 3, so asking for 5 from index 3 yields one icon and index 4
    // yields none. Where nothing is extracted, firstIcon is -1 and is not read.
    struct Case {
        int index;
        UINT count;
        UINT extracted;
        int firstIcon; // which icon lands in slot 0
    } cases[] = {
        {0, 1, 1, 0},   {1, 3, 3, 1},  {3, 5, 1, 3},
        {4, 1, 0, -1},  {-2, 1, 1, 1}, // resource id 2 is the second group
        {-1, 2, 2, 0}, // with arrays given, -1 names id 1 rather than asking for the count
        {-9, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " count " << c.count);
        // Five slots match the largest count in the table.
        HICON large[5], small[5];
        // The assertion ends the test on a mismatch, before the loop could read slots that were
        // not filled.
        ASSERT_EQ(ExtractIconExA("Test.dll", c.index, large, small, c.count), c.extracted);
        for (UINT i = 0; i < c.extracted; ++i) {
            const IconFacts big = factsOf(large[i]), little = factsOf(small[i]);
            EXPECT_EQ(big.width, 32);
            EXPECT_EQ(big.height, 32);
            EXPECT_EQ(little.width, 16);
            EXPECT_EQ(little.height, 16);
            // Sizes that the icon lacks are scaled from the other one, keeping its colour.
            EXPECT_EQ(big.centre, colourOf(c.firstIcon + static_cast<int>(i)));
            EXPECT_EQ(little.centre, colourOf(c.firstIcon + static_cast<int>(i)));
            DestroyIcon(large[i]);
            DestroyIcon(small[i]);
        }
    }
}

TEST_F(ExtractIcon, SizesFollowTheDisplayScale) {
    // The destructor puts the scale back even when an assertion leaves the test early, so later
    // tests see normal sizes.
    struct ScaleGuard {
        ~ScaleGuard() { setDisplayScale(1.0); }
    } restore;
    for (const double scale : {1.5, 2.0}) {
        SCOPED_TRACE(scale);
        setDisplayScale(scale);
        HICON large, small;
        ASSERT_EQ(ExtractIconExA("Test.dll", 0, &large, &small, 1), 1u);
        // Scale 1.5 asks for 48 and 24 pixels, scale 2.0 for 64 and 32. Of these the library holds
        // only 32, so the others have to be scaled.
        EXPECT_EQ(factsOf(large).width, static_cast<int>(32 * scale));
        EXPECT_EQ(factsOf(small).width, static_cast<int>(16 * scale));
        EXPECT_EQ(factsOf(large).centre, colourOf(0));
        DestroyIcon(large);
        DestroyIcon(small);
    }
}

TEST_F(ExtractIcon, EitherArrayMayBeLeftOut) {
    HICON small;
    EXPECT_EQ(ExtractIconExA("Test.dll", 1, nullptr, &small, 1), 1u);
    EXPECT_EQ(factsOf(small).width, 16);
    DestroyIcon(small);
    // Icon 2 has only a 32-pixel picture, which is the size ExtractIconA asks for at normal scale.
    const HICON large = ExtractIconA(HMODULE{}, "Test.dll", 2);
    EXPECT_EQ(factsOf(large).width, 32);
    DestroyIcon(large);
}

TEST_F(ExtractIcon, IcoFilesHoldOneIcon) {
    const IconImage image = solidIcon(16, 7);
    putFile("C:\\ICONS\\one.ico", icoFile({{16, 8, dibPicture(image, 8)}}));
    EXPECT_EQ(ExtractIconExA("C:\\ICONS\\one.ico", -1, nullptr, nullptr, 0), 1u);
    HICON large, small;
    ASSERT_EQ(ExtractIconExA("C:\\ICONS\\one.ico", 0, &large, &small, 1), 1u);
    // The file holds just a 16-pixel picture, so the large icon is scaled up from it and must keep
    // the colour.
    EXPECT_EQ(factsOf(large).centre, colourOf(7));
    EXPECT_EQ(factsOf(small).centre, colourOf(7));
    DestroyIcon(large);
    DestroyIcon(small);
}

TEST_F(ExtractIcon, MissingAndDamagedFilesGiveNothing) {
    auto damaged = fourIconLibrary();
    // Cutting the library in half leaves a file that exists but cannot be read to its end.
    damaged.resize(damaged.size() / 2);
    putSystemFile("Damaged.dll", damaged);
    putFile("C:\\notes.txt", {'h', 'i'});
    HICON large{};
    // The names cover a missing file, a cut-off library, a file without icons, a directory and a
    // drive that is not mapped.
    for (const std::string name :
         {"Nowhere.dll", "Damaged.dll", "C:\\notes.txt", "C:\\", "Q:\\unmapped.dll"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ExtractIconExA(name, -1, nullptr, nullptr, 0), 0u);
        EXPECT_EQ(ExtractIconExA(name, 0, &large, nullptr, 1), 0u);
        EXPECT_FALSE(ExtractIconA(HMODULE{}, name, 0));
    }
}

TEST_F(ExtractIcon, AssociatedIconIsTheFilesOwnOrItsTypes) {
    putFile("C:\\ICONS\\one.ico", icoFile({{32, 32, dibPicture(solidIcon(32, 5), 32)}}));
    putFile("C:\\notes.txt", {'h', 'i'});
    WORD index = 0;
    HICON own = ExtractAssociatedIconA(HMODULE{}, "C:\\ICONS\\one.ico", &index);
    EXPECT_EQ(factsOf(own).centre, colourOf(5));
    // The file's own icon was used, so the index stays as it was passed in.
    EXPECT_EQ(index, 0);
    // Text files have no icon of their own: the shell's text icon stands for them, here the
    // built-in page because this root has no system icon library.
    HICON text = ExtractAssociatedIconA(HMODULE{}, "C:\\notes.txt", &index);
    EXPECT_EQ(factsOf(text).width, 32);
    // The call replaced the 0 passed in with the number of the type's icon.
    EXPECT_EQ(index, kIconText);
    // Once the library is there, its icon of that number is used.
    putSystemFile("Shell32.dll", writeIconLibrary([] {
                      std::vector<LibraryIcon> icons;
                      // The loop includes kIconText itself, so the library is just long enough for
                      // that number, and its last icon carries the expected colour.
                      for (int n = 0; n <= kIconText; ++n) {
                          icons.push_back({{encodeIconDib(solidIcon(32, n))}});
                      }
                      return icons;
                  }()));
    HICON fromLibrary = ExtractAssociatedIconA(HMODULE{}, "C:\\notes.txt", &index);
    EXPECT_EQ(factsOf(fromLibrary).centre, colourOf(kIconText));
    for (HICON icon : {own, text, fromLibrary}) {
        DestroyIcon(icon);
    }
}

TEST_F(ExtractIcon, SystemLibraryIsCopiedInOnFirstUse) {
    // Stand-ins for what the build puts in share/icons.
    putFile("C:\\BUILT\\Shell32.dll", fourIconLibrary());
    putFile("C:\\BUILT\\Tavisk.dll", fourIconLibrary());
    // Set before the first lookup of Shell32.dll, since that lookup is what triggers the copy.
    setenv("FORMWORK_ICON_DIR", hostPath("C:\\BUILT").c_str(), 1);
    // The name differs from the file's in case, so the copy has to work for any spelling.
    EXPECT_EQ(ExtractIconExA("shell32.DLL", -1, nullptr, nullptr, 0), 4u);
    EXPECT_TRUE(std::filesystem::exists(hostPath(systemDirectory() + "\\Shell32.dll")));
    // Other libraries come with their programs' installers, never by themselves.
    EXPECT_EQ(ExtractIconExA("Tavisk.dll", -1, nullptr, nullptr, 0), 0u);
    // The failed lookup must not leave a copy behind either.
    EXPECT_FALSE(std::filesystem::exists(hostPath(systemDirectory() + "\\Tavisk.dll")));
}

} // namespace
} // namespace win::shell::test
