/*
 * Checks what SHGetFileInfoA answers for folders, files, a drive and names with no file behind
 * them. The fixture builds on ShellTestRoot, whose SetUp must run first so that C:\DATA maps into
 * the test's root, and its ask() makes one call and hands back the record with the result. The
 * text tests compare strings, icon index and attribute bits, while the icon tests request a handle
 * with SHGFI_ICON and measure it or read its pixels before destroying it.
 */
#include "platform/shell/FileInfo.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/IconStore.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Root.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconLibraryWriter.h"
#include "platform/shell/tests/IconFixtures.h"
#include "platform/shell/tests/ShellTestRoot.h"

#include <gtest/gtest.h>

namespace win::shell::test {
namespace {

// These flags request texts, attributes and an icon index but no icon handle, so tests that pass
// only them have nothing to destroy.
constexpr UINT kTexts = SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES | SHGFI_SYSICONINDEX;

class FileInfo : public ShellTestRoot {
protected:
    void SetUp() override {
        ShellTestRoot::SetUp();
        putFile("C:\\DATA\\notes.txt", {'h', 'i'});
        // Ink and paper are the same colour, so one pixel outside the transparent corner is enough
        // to recognise this file's icon. The file holds a 16 pixel picture and no other size.
        putFile("C:\\DATA\\One.ico",
                icoFile({{16, 32, dibPicture(patternIcon(16, 0xFF112233, 0xFF112233), 32)}}));
    }

    // The record after one call, with the call's result.
    std::pair<DWORD_PTR, SHFILEINFOA> ask(const std::string& path, DWORD attributes, UINT flags) {
        SHFILEINFOA info;
        const DWORD_PTR result = SHGetFileInfoA(path, attributes, &info, sizeof info, flags);
        return {result, info};
    }
};

TEST_F(FileInfo, DescribesFoldersFilesAndNamesWithoutFiles) {
    struct Case {
        const char* path;
        DWORD attributes;
        UINT extraFlags;
        const char* displayName;
        const char* typeName;
        int icon;
        // Bits that must all be set. 0 demands nothing: the Makefile row has 0 here and in
        // mustLack, so its attributes stay unchecked.
        DWORD mustHave;
        DWORD mustLack;
    } cases[] = {
        {"C:\\DATA", 0, 0, "DATA", "File Folder", kIconFolder, SFGAO_FOLDER | SFGAO_FILESYSTEM,
         SFGAO_STREAM},
        {"C:\\DATA\\", 0, SHGFI_OPENICON, "DATA", "File Folder", kIconFolderOpen, SFGAO_FOLDER, 0},
        {"C:\\DATA\\notes.txt", 0, 0, "notes.txt", "Text Document", kIconText,
         SFGAO_STREAM | SFGAO_FILESYSTEM, SFGAO_FOLDER},
        {"c:/data/NOTES.TXT", 0, 0, "NOTES.TXT", "Text Document", kIconText, SFGAO_STREAM, 0},
        {"C:\\", 0, 0, "Local Disk (C:)", "Local Disk", kIconHardDisk, SFGAO_FOLDER, 0},
        // With SHGFI_USEFILEATTRIBUTES the file need not exist: the name and the given
        // attributes decide.
        {"C:\\nowhere\\report.xyz", FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, "report.xyz",
         "XYZ File", kIconDocument, SFGAO_STREAM, SFGAO_FOLDER},
        {"C:\\nowhere\\song.WAV", FILE_ATTRIBUTE_READONLY, SHGFI_USEFILEATTRIBUTES, "song.WAV",
         "Wave Sound", kIconAudio, SFGAO_READONLY, 0},
        {"C:\\nowhere\\sub", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES, "sub",
         "File Folder", kIconFolder, SFGAO_FOLDER, 0},
        {"C:\\nowhere\\Makefile", FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, "Makefile",
         "File", kIconDocument, 0, 0},
        // The file's attributes win over the caller's unless told otherwise.
        {"C:\\DATA\\notes.txt", FILE_ATTRIBUTE_DIRECTORY, 0, "notes.txt", "Text Document",
         kIconText, 0, SFGAO_FOLDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto [result, info] = ask(c.path, c.attributes, kTexts | c.extraFlags);
        // After a failed call the record holds no answer to compare, so the test stops here.
        ASSERT_NE(result, 0u);
        EXPECT_STREQ(info.szDisplayName, c.displayName);
        EXPECT_STREQ(info.szTypeName, c.typeName);
        EXPECT_EQ(info.iIcon, c.icon);
        EXPECT_EQ(info.dwAttributes & c.mustHave, c.mustHave);
        EXPECT_EQ(info.dwAttributes & c.mustLack, 0u);
        EXPECT_FALSE(info.hIcon) << "no icon unless SHGFI_ICON asks for one";
    }
}

// The same missing path fails without SHGFI_USEFILEATTRIBUTES and succeeds with it, because the
// flag replaces the lookup of the file. An empty path fails even with the flag.
TEST_F(FileInfo, MissingFileFailsUnlessAttributesAreGiven) {
    EXPECT_EQ(ask("C:\\DATA\\missing.txt", 0, kTexts).first, 0u);
    EXPECT_EQ(ask("", 0, kTexts | SHGFI_USEFILEATTRIBUTES).first, 0u);
    const auto [result, info] =
        ask("C:\\DATA\\missing.txt", FILE_ATTRIBUTE_NORMAL, kTexts | SHGFI_USEFILEATTRIBUTES);
    EXPECT_NE(result, 0u);
    EXPECT_STREQ(info.szTypeName, "Text Document");
}

// One.ico stores only 16 pixels, so its 32 pixel rows show that the flags set the size of the
// handle, not the stored picture. SHGFI_SHELLICONSIZE alone gives 32 and still yields to
// SHGFI_SMALLICON.
TEST_F(FileInfo, IconSizesFollowTheFlags) {
    struct Case {
        UINT flags;
        int side;
    } cases[] = {
        {SHGFI_LARGEICON, 32},
        {SHGFI_SMALLICON, 16},
        {SHGFI_SHELLICONSIZE, 32},
        {SHGFI_SHELLICONSIZE | SHGFI_SMALLICON, 16},
    };
    for (const char* path : {"C:\\DATA", "C:\\DATA\\notes.txt", "C:\\DATA\\One.ico"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << path << " flags " << c.flags);
            const auto [result, info] = ask(path, 0, SHGFI_ICON | c.flags);
            ASSERT_NE(result, 0u);
            int w = 0, h = 0;
            ASSERT_TRUE(GetIconSize(info.hIcon, &w, &h));
            EXPECT_EQ(w, c.side);
            EXPECT_EQ(h, c.side);
            DestroyIcon(info.hIcon);
        }
    }
}

TEST_F(FileInfo, IconFilesAndProgramsShowTheirOwnIcon) {
    constexpr uint32_t kOwn = 0xFF445566;
    // Both files get the same bytes, so only the extension can explain why the program shows kOwn
    // and the DLL does not.
    const auto library = writeIconLibrary({{{encodeIconDib(patternIcon(16, kOwn, kOwn))}}});
    putFile("C:\\DATA\\tool.exe", library);
    putFile("C:\\DATA\\pictures.dll", library);
    struct Case {
        const char* path;
        UINT extraFlags;
        // The colour expected at pixel (12, 12), or 0 when neither of the colours made for this
        // test may appear there.
        uint32_t centre;
    } cases[] = {
        {"C:\\DATA\\One.ico", 0, 0xFF112233},
        {"C:\\DATA\\tool.exe", 0, kOwn},
        {"C:\\DATA\\pictures.dll", 0, 0},                  // the type's icon, not the file's
        {"C:\\DATA\\One.ico", SHGFI_USEFILEATTRIBUTES, 0}, // the file is not opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto [result, info] =
            ask(c.path, FILE_ATTRIBUTE_NORMAL, SHGFI_ICON | SHGFI_SMALLICON | c.extraFlags);
        ASSERT_NE(result, 0u);
        const auto pixels = gdi::iconPixels(info.hIcon);
        ASSERT_TRUE(pixels);
        // In a 16 pixel pattern the transparent corner covers x + y < 5. Here 12 + 12 = 24 lies
        // well outside it, so a picture of one colour must show that colour.
        if (c.centre != 0) {
            EXPECT_EQ(pixels->at(12, 12), c.centre);
        } else {
            EXPECT_NE(pixels->at(12, 12), kOwn);
            EXPECT_NE(pixels->at(12, 12), 0xFF112233u);
        }
        DestroyIcon(info.hIcon);
    }
}

TEST_F(FileInfo, LongNamesAreCutAndSmallRecordsRefused) {
    // With its extension the name has 304 characters. 259 of them are kept, which makes 260 with
    // the ending zero.
    const std::string longName(300, 'n');
    const auto [result, info] =
        ask("C:\\x\\" + longName + ".txt", 0, SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES);
    ASSERT_NE(result, 0u);
    EXPECT_EQ(std::string(info.szDisplayName), longName.substr(0, 259));

    SHFILEINFOA untouched;
    // A marker that the refused call must leave alone. A size one byte short of the record is
    // enough for the refusal.
    untouched.iIcon = 77;
    EXPECT_EQ(SHGetFileInfoA("C:\\DATA", 0, &untouched, sizeof untouched - 1, kTexts), 0u);
    EXPECT_EQ(untouched.iIcon, 77);
    EXPECT_EQ(untouched.szDisplayName[0], '\0');
}

} // namespace
} // namespace win::shell::test
