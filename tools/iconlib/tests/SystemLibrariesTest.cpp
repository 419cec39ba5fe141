// The icon libraries the build makes from the icon theme, read back through the shell calls.
#include "kit/testkit/SuiteRoot.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/IconStore.h"
#include "platform/kernel/Root.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconFile.h"
#include "platform/shell/IconPaths.h"
#include "platform/shell/ShellIcons.h"
#include "tools/iconlib/IconList.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Gives each test the folder of built libraries and the folder of the lists they are compared
// with.
class SystemLibraries : public testkit::SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        built_ = win::builtIconDirectory(); // build/share/icons, beside build/tests
        lists_ = ICONLIB_LIST_DIR;
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt target gives
        // this one hint instead of a string of later errors.
        ASSERT_TRUE(fs::exists(built_ / "Shell32.dll")) << "build the system_icons target";
    }

    fs::path built_, lists_;
};

TEST_F(SystemLibraries, HoldOneIconPerListedNameWithEverySize) {
    for (const char* name : {"Shell32", "Tavisk"}) {
        SCOPED_TRACE(name);
        // The theme path can be a made-up one: readList does not require the 16 and 32 pixel files
        // to exist, and only the number of items is used here.
        const auto listed = iconlib::readList(lists_ / (std::string(name) + ".list"), "/theme");
        const auto file = win::shell::IconFile::open(built_ / (std::string(name) + ".dll"));
        ASSERT_TRUE(file);
        // Without a lower bound, an empty list and an empty library would agree with each other
        // and pass.
        EXPECT_GE(file->count(), 50u);
        ASSERT_EQ(file->count(), listed.size());
        for (const auto& group : file->groups()) {
            // Three PNG sizes plus the two sizes drawn from the SVG make five. An icon whose theme
            // lacks the 24 pixel picture or the drawing fails here, before the indexes below could
            // run past the end.
            ASSERT_EQ(group.entries.size(), 5u);
            EXPECT_EQ(group.entries[0].width, 16);
            EXPECT_EQ(group.entries[1].width, 24);
            EXPECT_EQ(group.entries[2].width, 32);
            EXPECT_EQ(group.entries[3].width, 48); // drawn from the theme's SVG
            EXPECT_EQ(group.entries[4].width, 64);
        }
    }
}

TEST_F(SystemLibraries, FileTypeNumbersMatchTheListOrder) {
    const auto listed = iconlib::readList(lists_ / "Shell32.list", "/theme");
    using namespace win::shell;
    // An icon's number is its position in the list, so a line inserted or removed in Shell32.list
    // shifts every icon after it and these constants have to follow.
    const std::pair<int, const char*> expected[] = {
        {kIconDocument, "mimetypes/unknown"},
        {kIconText, "mimetypes/text-x-generic"},
        {kIconFolder, "places/folder"},
        {kIconFolderOpen, "status/folder-open"},
        {kIconHardDisk, "devices/drive-harddisk"},
        {kIconImage, "mimetypes/image-x-generic"},
        {kIconAudio, "mimetypes/audio-x-generic"},
        {kIconArchive, "mimetypes/package-x-generic"},
        {kIconProgram, "mimetypes/application-x-executable"},
    };
    for (const auto& [index, name] : expected) {
        ASSERT_LT(static_cast<size_t>(index), listed.size());
        // For a theme item parseItem keeps the whole name as the label, which is why the label can
        // be compared with category/name.
        EXPECT_EQ(listed[static_cast<size_t>(index)].label, name);
    }
}

TEST_F(SystemLibraries, InstalledIntoTheSystemDirectoryForTheShell) {
    // The system library is there on first use; the demonstration's comes only when installed.
    EXPECT_GE(win::ExtractIconExA("Shell32.dll", -1, nullptr, nullptr, 0), 50u);
    // Index -1 with no arrays asks only for the number of icons; 0 here shows that Tavisk.dll is
    // not in place yet.
    EXPECT_EQ(win::ExtractIconExA("Tavisk.dll", -1, nullptr, nullptr, 0), 0u);
    // The result counts the libraries copied by this call. Shell32.dll is already there from its
    // first use above, which leaves Tavisk.dll.
    EXPECT_EQ(win::installSystemIcons(built_), 1);
    EXPECT_EQ(win::installSystemIcons(built_), 0) << "unchanged files are not copied again";
    EXPECT_GE(win::ExtractIconExA("C:\\WINDOWS\\SYSTEM\\Tavisk.dll", -1, nullptr, nullptr, 0), 50u);

    // A folder's shell icon is the library's folder icon, pixel for pixel.
    fs::create_directories(win::hostPath("C:\\DATA"));
    win::SHFILEINFOA info;
    ASSERT_NE(win::SHGetFileInfoA("C:\\DATA", 0, &info, sizeof info,
                                  win::SHGFI_ICON | win::SHGFI_SMALLICON),
              0u);
    win::HICON fromLibrary;
    // The handle goes into the fourth parameter, the small icon, to match SHGFI_SMALLICON above;
    // the return value is the one icon extracted.
    ASSERT_EQ(win::ExtractIconExA("Shell32.dll", win::shell::kIconFolder, nullptr, &fromLibrary, 1),
              1u);
    const auto a = gdi::iconPixels(info.hIcon), b = gdi::iconPixels(fromLibrary);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(std::equal(a->data(), a->data() + 16 * 16, b->data()));
    // The top byte of a pixel is its alpha. Two fully transparent pictures would also be equal, so
    // a pixel near the middle has to be visible.
    EXPECT_NE(a->at(8, 8) >> 24, 0u) << "the folder is drawn, not blank";
    // Both calls hand their icon over to the caller, who has to destroy it.
    win::DestroyIcon(info.hIcon);
    win::DestroyIcon(fromLibrary);
}

} // namespace
