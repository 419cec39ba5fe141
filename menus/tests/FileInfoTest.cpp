// File information (names, attributes, size, times, icons) and the page's colour and file
// dialogs, answered by script.
#include "menus/model/FileInfo.h"

#include "forms/runtime/Interaction.h"
#include "menus/control/FileColor.h"
#include "menus/tests/MenuFixture.h"
#include "platform/gdi/Icon.h"
#include "platform/user/DialogProviders.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

namespace menus::testing {
namespace {

using container::Variant;

// Fixes the time zone to Berlin, because the expected file times are local ones and would
// otherwise depend on the machine.
class FileInfoTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied, since setenv may invalidate the pointer. nullopt marks a variable that was not
        // set, so that TearDown removes it again instead of leaving an empty one.
        oldTz_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library take up the changed variable; TearDown needs the same call after
        // restoring it.
        tzset();
    }
    void TearDown() override {
        if (oldTz_) {
            setenv("TZ", oldTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        MenuTest::TearDown();
    }
    // A file of the scratch folder with the given modification and access times (UTC seconds).
    std::string fileWithTimes(const std::string& name, std::string_view bytes, time_t modified,
                              time_t accessed) {
        const auto path = testkit::writeHostFile(scratch() / name, bytes);
        // utimes expects the access time first and the modification time second, the reverse of
        // this method's parameters.
        const timeval tv[2] = {{accessed, 0}, {modified, 0}};
        ::utimes(path.c_str(), tv);
        return path.string();
    }
    // The expected value comes from dateOf itself, so comparisons with it test the shift to local
    // time and not the day arithmetic.
    static double days(int y, int m, int d, int hh, int mm, int ss) {
        win::SYSTEMTIME t;
        t.wYear = static_cast<win::WORD>(y);
        t.wMonth = static_cast<win::WORD>(m);
        t.wDay = static_cast<win::WORD>(d);
        t.wHour = static_cast<win::WORD>(hh);
        t.wMinute = static_cast<win::WORD>(mm);
        t.wSecond = static_cast<win::WORD>(ss);
        return dateOf(t).value;
    }

    std::optional<std::string> oldTz_;
};

TEST_F(FileInfoTest, ASearchedPathGivesItsAttributesSizeAndLocalTimes) {
    // 2009-02-13 23:31:30 UTC is 2009-02-14 00:31:30 in Berlin; 2009-07-01 00:00 UTC is 02:00.
    const std::string path = fileWithTimes("notes.txt", "hello", 1234567890, 1246406400);
    CFileInfo info;
    // The path has no colon as its second character, so create searches for it, and that search
    // supplies the attributes, size and times checked below.
    ASSERT_TRUE(info.create(Variant(path)));
    EXPECT_EQ(info.attributes(), 0x20);
    EXPECT_EQ(info.length(), 5);
    EXPECT_EQ(info.displayName(), "notes.txt");
    EXPECT_FALSE(info.typeName().empty());
    EXPECT_DOUBLE_EQ(info.modified().toDate().value, days(2009, 2, 14, 0, 31, 30));
    EXPECT_DOUBLE_EQ(info.accessed().toDate().value, days(2009, 7, 1, 2, 0, 0));
    EXPECT_FALSE(info.created().isEmpty());
    // Kept once asked for: a later change of the file does not show.
    const timeval tv[2] = {{0, 0}, {0, 0}};
    ::utimes(path.c_str(), tv);
    EXPECT_DOUBLE_EQ(info.modified().toDate().value, days(2009, 2, 14, 0, 31, 30));
}

TEST_F(FileInfoTest, ADriveLetterPathIsNotSearchedAndABareNameMustBeInTheCurrentFolder) {
    testkit::writeHostFile(win::hostPath("C:\\DATA\\a.txt"), "12345");
    CFileInfo drive;
    // The shell finds the file, so the call succeeds although the search structure stays zeroed.
    ASSERT_TRUE(drive.create(Variant("C:\\DATA\\a.txt")));
    EXPECT_EQ(drive.attributes(), 0); // nothing searched: no find data
    EXPECT_EQ(drive.length(), 0);
    EXPECT_TRUE(drive.modified().isEmpty()); // a zero time is empty
    EXPECT_TRUE(drive.created().isEmpty());

    // The current folder belongs to the whole process, so it is saved here and put back once the
    // bare names have been tried.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(scratch());
    testkit::writeHostFile(scratch() / "here.txt", "x");
    CFileInfo bare;
    EXPECT_TRUE(bare.create(Variant("here.txt")));
    CFileInfo missing;
    // This name exists in C:\DATA but not in the current folder, so the search fails.
    EXPECT_FALSE(missing.create(Variant("a.txt")));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(missing.displayName(), "Unknown");
    EXPECT_EQ(missing.typeName(), "");
    EXPECT_EQ(missing.length(), 0);
    EXPECT_EQ(missing.smallIcon(), nullptr);
    // The text check comes after the reset and before any search or shell call.
    EXPECT_FALSE(missing.create(Variant(int32_t{5}))); // only text is accepted
}

TEST_F(FileInfoTest, ASizePast32BitsIsMinusOne) {
    const auto path = testkit::writeHostFile(scratch() / "big.bin", "");
    // Sets the length without writing the data; 5 GiB needs the high part of the size.
    ASSERT_EQ(::truncate(path.c_str(), 5LL * 1024 * 1024 * 1024), 0);
    CFileInfo info;
    ASSERT_TRUE(info.create(Variant(path.string())));
    EXPECT_EQ(info.length(), -1);
}

TEST_F(FileInfoTest, TheSmallIconIs16PixelsAndGoesWithItsPicture) {
    const std::string path = fileWithTimes("pic.txt", "x", 1234567890, 1234567890);
    CFileInfo info;
    ASSERT_TRUE(info.create(Variant(path)));
    // 0x18002 holds the three overlay bits that are let through; 0x1000 lies outside them and must
    // be gone afterwards.
    int32_t overlay = 0x18002 | 0x1000;
    auto picture = info.smallIcon(&overlay);
    ASSERT_NE(picture, nullptr);
    // The overlay bits asked for, plus the request flags, icon and small icon.
    EXPECT_EQ(overlay, 0x18002 | 0x10 | 0x100 | 0x1);
    // The handle is copied out because the picture is released next. A side of 0 afterwards shows
    // that the icon was destroyed with it.
    const win::HICON icon = picture->picture().icon();
    EXPECT_EQ(iconSide(static_cast<int32_t>(icon.value)), 16);
    picture.reset();
    EXPECT_EQ(iconSide(static_cast<int32_t>(icon.value)), 0);
    auto large = info.largeIcon();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(iconSide(static_cast<int32_t>(large->picture().icon().value)), 32);
}

TEST_F(FileInfoTest, CreateFileKeepsTheCallersValues) {
    CFileInfo info;
    const Variant when(container::DateValue{40000.5});
    // The file does not exist yet, so the shell query fails. The same instance can be filled again
    // below, because each attempt starts with a reset.
    EXPECT_FALSE(info.createFile("C:\\DATA\\made.txt", 0x20, 77, when, Variant(), when));
    testkit::writeHostFile(win::hostPath("C:\\DATA\\made.txt"), "x");
    ASSERT_TRUE(info.createFile("C:\\DATA\\made.txt", 0x20, 77, when, Variant(), when));
    // The caller's 77 is reported, not the one byte the file really has.
    EXPECT_EQ(info.length(), 77);
    EXPECT_EQ(info.modified(), when);
    // An Empty time from the caller stays Empty and is not looked up.
    EXPECT_TRUE(info.accessed().isEmpty());
    EXPECT_EQ(info.created(), when);
    EXPECT_EQ(info.displayName(), "made.txt");
}

// Queued answers and the last chosen file outlive a single test, so both are cleared before each
// one, and the answers again afterwards.
class DialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        host();
        user::dialogs::clearScriptedAnswers();
        forgetChosenFile();
    }
    void TearDown() override {
        user::dialogs::clearScriptedAnswers();
        MenuTest::TearDown();
    }
};

TEST_F(DialogTest, TheColourDialogColoursTheTargetOnOk) {
    const container::ObjectRef form = formObject();
    // Starts from white, so that the change made by the dialog is visible.
    form->let("BackColor", Variant(int32_t{0x00FFFFFF}));
    // The answer has to be queued before the dialog is shown, as the call takes it from there.
    user::dialogs::queueAnswer("color", "&H0000FF&");
    EXPECT_TRUE(showColorDialog(form, form));
    EXPECT_EQ(form->get("BackColor").toLong(), 0x0000FF);
    user::dialogs::queueAnswer("color", "cancel");
    EXPECT_FALSE(showColorDialog(form, form));
    // Cancelling leaves the colour of the first choice in place.
    EXPECT_EQ(form->get("BackColor").toLong(), 0x0000FF);
}

TEST_F(DialogTest, TheFileDialogRemembersTheNameAndFolderOfTheLastChoice) {
    testkit::writeHostFile(win::hostPath("C:\\ICONS\\Tavisk.dll"), "x");
    user::dialogs::queueAnswer("file", "C:\\ICONS\\Tavisk.dll");
    // The filter holds NUL characters, so its length must be given or the string would end at the
    // first one: 10 + 1 + 11 + 1 = 23.
    const std::string filter = std::string("Icon files\0*.dll;*.ico\0", 23);
    EXPECT_EQ(showFileDialog(formObject(), 1, "Icon file", "", filter, "dll"),
              "C:\\ICONS\\Tavisk.dll");
    EXPECT_EQ(lastChosenFileName(), "Tavisk.dll");
    // The folder keeps its closing backslash, so folder and name joined give the full path again.
    EXPECT_EQ(lastChosenFolder(), "C:\\ICONS\\");
    user::dialogs::queueAnswer("file", "cancel");
    // Cancelling returns an empty string and leaves the remembered name and folder as they were.
    EXPECT_EQ(showFileDialog(formObject(), 2, "Save", "x.ini", "", ""), "");
    EXPECT_EQ(lastChosenFileName(), "Tavisk.dll");
    EXPECT_EQ(lastChosenFolder(), "C:\\ICONS\\");
}

} // namespace
} // namespace menus::testing
