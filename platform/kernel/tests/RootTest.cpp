/*
 * Checks how platform paths such as "C:\WINDOWS" are turned into host paths below a suite root,
 * and how that root is chosen and filled on first use. The tests build real folders below root()
 * and compare what win::hostPath gives with the place they expect; errorOfPath() catches the error
 * for paths that must be refused. The root, the current folder and the environment are shared by
 * the whole process, so the tests change the last two through scoped objects that put them back.
 */
#include "kit/testkit/ErrorOf.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/kernel/tests/KernelTest.h"

#include <array>
#include <unistd.h>

namespace {

using namespace kerneltest;

class RootTest : public KernelTest {};

// Changes the current folder for one scope.
class ScopedCwd {
public:
    // old_ is initialised before the body runs, so it holds the folder to go back to and not the
    // new one.
    explicit ScopedCwd(const fs::path& to) : old_(fs::current_path()) { fs::current_path(to); }
    // A copy would set the folder back a second time when its own scope ended.
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    ~ScopedCwd() { fs::current_path(old_); }

private:
    fs::path old_;
};

testkit::RaisedError errorOfPath(const std::string& platformPath) {
    return testkit::errorOf([&] { win::hostPath(platformPath); });
}

TEST_F(RootTest, FirstUseCreatesWindowsAndSystemDirectories) {
    EXPECT_EQ(win::suiteRoot(), root());
    EXPECT_TRUE(fs::is_directory(windowsFolder() / "SYSTEM"));

    std::array<char, 64> buffer{};
    // The count leaves out the NUL: "C:\WINDOWS" is 10 characters, and "\SYSTEM" adds 7 to make 17
    // below.
    EXPECT_EQ(win::GetWindowsDirectoryA(buffer.data(), buffer.size()), 10u);
    EXPECT_STREQ(buffer.data(), "C:\\WINDOWS");
    EXPECT_EQ(win::GetSystemDirectoryA(buffer.data(), buffer.size()), 17u);
    EXPECT_STREQ(buffer.data(), "C:\\WINDOWS\\SYSTEM");
    // Too small a buffer gets the size needed, NUL included, and is left alone.
    buffer.fill('x');
    // Ten bytes would hold the text but not its NUL, so the call asks for 11.
    EXPECT_EQ(win::GetWindowsDirectoryA(buffer.data(), 10), 11u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(win::GetSystemDirectoryA(nullptr, 0), 18u);
}

TEST_F(RootTest, ExistingWindowsFolderIsReusedWhateverItsCase) {
    const auto other = root() / "other";
    fs::create_directories(other / "drive_c" / "Windows" / "System");
    win::setSuiteRoot(other);
    // Called for its effect alone: it is the first use of the new root, the moment at which a
    // second Windows folder could be made.
    win::suiteRoot();
    EXPECT_EQ(win::hostPath("C:\\WINDOWS\\SYSTEM"), other / "drive_c" / "Windows" / "System");
    EXPECT_FALSE(fs::exists(other / "drive_c" / "WINDOWS"));
}

TEST_F(RootTest, ResolvesPathsThroughDrivesAndCaseInsensitiveMatches) {
    writeHostFile(driveC() / "DATA" / "x.txt", "x");
    writeHostFile(driveC() / "DATA" / "\xC3\x84rger.txt", "x"); // Ärger.txt
    // The literal is split because a hex escape takes in every hex digit after it; unsplit, the
    // "e" would become part of "\x9F".
    fs::create_directories(driveC() / "DATA" /
                           "Stra\xC3\x9F"
                           "e"); // Straße
    writeHostFile(windowsFolder() / "SYSTEM" / "Tavisk.dll", "icons");
    // Two names that differ only in case make "ab" ambiguous, while "AB" still has an exact match.
    fs::create_directories(driveC() / "Mixed" / "Ab");
    fs::create_directories(driveC() / "Mixed" / "AB");
    fs::create_directories(root() / "elsewhere" / "Docs");
    // Covers both spellings of a key, with and without the colon, and both kinds of target:
    // "elsewhere" is taken from the root, "/srv/e" stands as it is.
    writeHostFile(root() / "drives.ini", "[Drives]\nD=elsewhere\nE:=/srv/e\n");

    const fs::path c = driveC();
    // Parts that exist take their spelling from the disk and the rest stay as written, so
    // "C:\data\New Folder\new.txt" becomes DATA/New Folder/new.txt. Going up from the top of a
    // drive stays at the top, and a path that starts with "/" is already a host path in which only
    // the backslashes change.
    const struct {
        const char* platform;
        fs::path expected;
    } cases[] = {
        {"C:\\DATA\\x.txt", c / "DATA" / "x.txt"},
        {"c:/data/X.TXT", c / "DATA" / "x.txt"},
        {"C:\\WINDOWS\\SYSTEM\\tavisk.DLL", c / "WINDOWS" / "SYSTEM" / "Tavisk.dll"},
        {"\\windows\\system\\TAVISK.dll", c / "WINDOWS" / "SYSTEM" / "Tavisk.dll"},
        {"C:DATA\\x.txt", c / "DATA" / "x.txt"},
        {"C:\\data\\New Folder\\new.txt", c / "DATA" / "New Folder" / "new.txt"},
        {"C:\\..\\..\\DATA\\.\\x.txt", c / "DATA" / "x.txt"},
        {"C:\\data\\Sub\\..\\x.txt", c / "DATA" / "x.txt"},
        {"C:\\data\\\xC3\xA4RGER.TXT", c / "DATA" / "\xC3\x84rger.txt"}, // ärger: Ärger
        {"C:\\data\\STRASSE", c / "DATA" / "STRASSE"},   // "ß" is not "ss" in names
        {"C:\\data\\\xFF\xC3", c / "DATA" / "\xFF\xC3"}, // not UTF-8: kept as written
        {"C:\\\\DATA\\\\x.txt", c / "DATA" / "x.txt"},
        {"C:\\Mixed\\ab", c / "Mixed" / "ab"}, // two candidates: kept as written
        {"C:\\Mixed\\AB", c / "Mixed" / "AB"},
        {"C:\\", c},
        {"d:\\DOCS\\", root() / "elsewhere" / "Docs"},
        {"E:\\f", "/srv/e/f"},
        {"/home/ann/x", "/home/ann/x"},
        {"/home/ann\\x", "/home/ann/x"},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(win::hostPath(t.platform), t.expected) << t.platform;
    }

    // Set after the table has run, so that only the two names below, which have neither drive nor
    // leading separator, are looked up from DATA.
    const ScopedCwd cwd(c / "DATA");
    EXPECT_EQ(win::hostPath("X.TXT"), c / "DATA" / "x.txt");
    EXPECT_EQ(win::hostPath("sub\\y"), c / "DATA" / "sub" / "y");
}

TEST_F(RootTest, UnknownDriveAndEmptyPathAreErrors) {
    EXPECT_EQ(errorOfPath("Q:\\x"), win::err::PathNotFound);
    EXPECT_EQ(errorOfPath(""), win::err::BadFileName);
    // The length is given because the string would otherwise end at the NUL; the six characters
    // are C, colon, backslash, a, NUL and b.
    EXPECT_EQ(errorOfPath(std::string("C:\\a\0b", 6)), win::err::BadFileName);
}

TEST_F(RootTest, DriveTableEditTakesEffectOnNextUse) {
    // The same lookup fails before drives.ini is written and succeeds after it with no
    // setSuiteRoot() between, so a table remembered from the first call would make the test fail.
    EXPECT_EQ(errorOfPath("D:\\x"), win::err::PathNotFound);
    // Also covers a comment line, blanks around the equals sign, a lower-case drive letter and a C
    // that no longer means drive_c.
    writeHostFile(root() / "drives.ini", "; moved drive C\n[Drives]\nC=/srv/c\nd = /srv/d\n");
    EXPECT_EQ(win::hostPath("D:\\x"), "/srv/d/x");
    EXPECT_EQ(win::hostPath("C:\\x"), "/srv/c/x");
}

TEST_F(RootTest, RootComesFromTheEnvironmentWhenNotChosen) {
    // Keeps the last fallback, which is built from HOME, inside the test's own folder.
    const ScopedEnv home("HOME", (root() / "home").c_str());
    {
        const ScopedEnv envRoot("FORMWORK_ROOT", (root() / "env-root").c_str());
        // An empty path drops the chosen root, so the next suiteRoot() has to consult the
        // environment; this is repeated after each change below.
        win::setSuiteRoot({});
        EXPECT_EQ(win::suiteRoot(), root() / "env-root");
        EXPECT_TRUE(fs::is_directory(root() / "env-root" / "drive_c" / "WINDOWS" / "SYSTEM"));
    }
    // FORMWORK_ROOT goes before XDG_DATA_HOME, so it must be out of the way before the next
    // fallback can show.
    const ScopedEnv noRoot("FORMWORK_ROOT", nullptr);
    {
        const ScopedEnv data("XDG_DATA_HOME", (root() / "data").c_str());
        win::setSuiteRoot({});
        EXPECT_EQ(win::suiteRoot(), root() / "data" / "formwork");
    }
    const ScopedEnv noData("XDG_DATA_HOME", nullptr);
    win::setSuiteRoot({});
    EXPECT_EQ(win::suiteRoot(), root() / "home" / ".local" / "share" / "formwork");
}

} // namespace
