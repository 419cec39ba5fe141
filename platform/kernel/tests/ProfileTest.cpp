/*
 * Exercises the INI file functions against real files in the suite root. A test starts from the
 * same sample.ini, reads or writes through Windows-style names, then checks either the raw buffer
 * and count or the exact bytes of the host file. Together the cases fix the lookup rules (case is
 * ignored, the first section of a name wins), the truncation rules, and how much of a file an edit
 * may disturb.
 */
#include "platform/kernel/Profile.h"

#include "platform/kernel/tests/KernelTest.h"

#include <array>
#include <string>

namespace {

using namespace kerneltest;
using namespace win;

// Two sections share a name but for case. Lookups stop at the first, so Fore, present just in the
// second, reads as missing.
constexpr const char* kSample = "; settings\n"
                                "[Colors]\n"
                                "Back = Blue  \n"
                                "Quoted=\"  padded  \"\n"
                                "Empty=\n"
                                "\n"
                                "[colors]\n"
                                "Back=Red\n"
                                "Fore=Black\n"
                                "[Sizes]\n"
                                "Width=640\n"
                                "Hex=0x1F\n"
                                "Neg=-5\n"
                                "Lead= 12px\n"
                                "Junk=abc\n";

class ProfileTest : public KernelTest {
protected:
    // The base SetUp goes first, since windowsFolder() lies in the fresh suite root that it
    // prepares.
    void SetUp() override {
        KernelTest::SetUp();
        writeHostFile(windowsFolder() / "sample.ini", kSample);
    }

    // The buffer's content as copied: the count's characters and what follows up to size.
    static std::string get(const char* section, const char* key, const char* def, DWORD size,
                           DWORD& count, const char* file = "sample.ini") {
        // The # fill shows which bytes the call left alone. The whole buffer is returned, so
        // expected strings need an explicit length or they would end at the first NUL.
        std::string buffer(size, '#');
        count = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file);
        return buffer;
    }
};

TEST_F(ProfileTest, ReadsValuesDefaultsAndCutsToTheBuffer) {
    // Blanks around key and value are trimmed; one pair of quotes is removed and the blanks inside
    // it stay, so Quoted counts 2 + 6 + 2 = 10. A default loses its trailing blanks, and a key
    // with an empty value gives an empty text, not the default. An unknown section or file gives
    // the default. A path with no drive letter is looked up on C:.
    const struct {
        const char* section;
        const char* key;
        const char* def;
        DWORD size;
        const char* file;
        std::string expected; // the whole buffer afterwards
        // Characters copied without the NUL; when cut, size - 1, as in Bl with 2 for size 3.
        DWORD count;
    } cases[] = {
        {"Colors", "Back", "d", 8, "sample.ini", std::string("Blue\0###", 8), 4},
        {"COLORS", "back", "d", 8, "SAMPLE.INI", std::string("Blue\0###", 8), 4},
        {"Colors", "Fore", "d", 8, "sample.ini", std::string("d\0######", 8), 1},
        {"Colors", "Quoted", "", 16, "sample.ini", std::string("  padded  \0#####", 16), 10},
        {"Colors", "Empty", "d", 4, "sample.ini", std::string("\0###", 4), 0},
        {"Colors", "None", "dflt  ", 8, "sample.ini", std::string("dflt\0###", 8), 4},
        {"Colors", "None", nullptr, 4, "sample.ini", std::string("\0###", 4), 0},
        {"Colors", "Back", "d", 3, "sample.ini", std::string("Bl\0", 3), 2},
        {"Nowhere", "Back", "d", 3, "sample.ini", std::string("d\0#", 3), 1},
        {"Colors", "Back", "d", 3, "missing.ini", std::string("d\0#", 3), 1},
        {"Colors", "Back", "d", 3, "", std::string("d\0#", 3), 1},
        {"Colors", "Back", "d", 3, "Q:\\x.ini", std::string("d\0#", 3), 1},
        {"Colors", "Back", "d", 8, "C:\\WINDOWS\\sample.ini", std::string("Blue\0###", 8), 4},
        {"Colors", "Back", "d", 8, "\\windows\\Sample.ini", std::string("Blue\0###", 8), 4},
    };
    for (const auto& t : cases) {
        DWORD count = 0;
        EXPECT_EQ(get(t.section, t.key, t.def, t.size, count, t.file), t.expected)
            << t.section << "/" << t.key << " in " << t.file;
        EXPECT_EQ(count, t.count) << t.section << "/" << t.key << " in " << t.file;
    }
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileStringA("Colors", "Back", "", &untouched, 0, "sample.ini"), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(ProfileTest, NullNamesListSectionsAndKeys) {
    // Names end in a NUL apiece and one more closes the list; the count leaves out that last one:
    // Colors 7 + Sizes 6 = 13. A cut list counts size - 2, here 8 - 2 = 6. The two Colors sections
    // are listed once, and the default d plays no part.
    const struct {
        const char* section;
        DWORD size;
        std::string expected;
        DWORD count;
    } cases[] = {
        {nullptr, 20, std::string("Colors\0Sizes\0\0######", 20), 13},
        {"colors", 20, std::string("Back\0Quoted\0Empty\0\0#", 20), 18},
        {"Sizes", 8, std::string("Width\0\0\0", 8), 6}, // cut: still two NULs at the end
        {nullptr, 2, std::string("\0\0", 2), 0},
        {"Nowhere", 4, std::string("\0\0##", 4), 0},
    };
    for (const auto& t : cases) {
        DWORD count = 0;
        EXPECT_EQ(get(t.section, nullptr, "d", t.size, count), t.expected)
            << (t.section ? t.section : "(sections)");
        EXPECT_EQ(count, t.count) << (t.section ? t.section : "(sections)");
    }
}

// Digits are read up to the first other character, so 12px gives 12 and abc gives 0, not the
// default 7. A 0x prefix means hexadecimal, and -5 comes back wrapped into the unsigned result.
TEST_F(ProfileTest, ReadsNumbers) {
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {
        {"Width", 640u}, {"Hex", 31u}, {"Neg", static_cast<UINT>(-5)},
        {"Lead", 12u},   {"Junk", 0u}, {"None", 7u},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(GetPrivateProfileIntA("sizes", t.key, 7, "sample.ini"), t.expected) << t.key;
    }
    // A key with an empty value counts as missing here, unlike in the string read.
    EXPECT_EQ(GetPrivateProfileIntA("Colors", "Empty", 7, "sample.ini"), 7u);
}

TEST_F(ProfileTest, WritesInPlaceKeepingTheRestOfTheFile) {
    // Hits the first section of that name and keeps the file's spelling of the key, while the
    // blanks around the equals sign go.
    EXPECT_TRUE(WritePrivateProfileStringA("COLORS", "back", "Green", "sample.ini"));
    // A new key lands after the section's last entry, ahead of the blank line.
    EXPECT_TRUE(WritePrivateProfileStringA("Colors", "Added", "1", "sample.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Sizes", "Junk", nullptr, "sample.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "k", "v", "sample.ini"));
    EXPECT_EQ(readHostFile(windowsFolder() / "sample.ini"), "; settings\n"
                                                            "[Colors]\n"
                                                            "Back=Green\n"
                                                            "Quoted=\"  padded  \"\n"
                                                            "Empty=\n"
                                                            "Added=1\n"
                                                            "\n"
                                                            "[colors]\n"
                                                            "Back=Red\n"
                                                            "Fore=Black\n"
                                                            "[Sizes]\n"
                                                            "Width=640\n"
                                                            "Hex=0x1F\n"
                                                            "Neg=-5\n"
                                                            "Lead= 12px\n"
                                                            "\n"
                                                            "[New]\n"
                                                            "k=v\n");
    // A null key drops every section of that name.
    EXPECT_TRUE(WritePrivateProfileStringA("colors", nullptr, nullptr, "sample.ini"));
    // The blank line that followed Added=1 belonged to the dropped section and goes with it; the
    // comment above the first header stays.
    EXPECT_EQ(readHostFile(windowsFolder() / "sample.ini"), "; settings\n"
                                                            "[Sizes]\n"
                                                            "Width=640\n"
                                                            "Hex=0x1F\n"
                                                            "Neg=-5\n"
                                                            "Lead= 12px\n"
                                                            "\n"
                                                            "[New]\n"
                                                            "k=v\n");
}

TEST_F(ProfileTest, CreatesFilesButNotFolders) {
    // Deleting what is not there leaves no file behind.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, "fresh.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, "fresh.ini"));
    EXPECT_FALSE(fs::exists(windowsFolder() / "fresh.ini"));

    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "fresh.ini"));
    EXPECT_EQ(readHostFile(windowsFolder() / "fresh.ini"), "[S]\nk=v\n");
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "C:\\Data.ini"));
    EXPECT_EQ(readHostFile(driveC() / "Data.ini"), "[S]\nk=v\n");

    // A missing folder isn't created, and writing to Q: or giving a key without a section fails as
    // well. With three nulls there is nothing to change, which counts as success.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "C:\\NoFolder\\x.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "Q:\\x.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", "fresh.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA(nullptr, nullptr, nullptr, "fresh.ini"));
}

TEST_F(ProfileTest, KeepsWindowsLineEndsAndByteOrderMark) {
    // The mark must not hide the first header, and the added line has to end in CR LF like its
    // neighbours.
    writeHostFile(windowsFolder() / "crlf.ini", "\xEF\xBB\xBF[A]\r\nx=1\r\n");
    DWORD count = 0;
    EXPECT_EQ(get("A", "x", "", 4, count, "crlf.ini"), std::string("1\0##", 4));
    EXPECT_TRUE(WritePrivateProfileStringA("A", "y", "2", "crlf.ini"));
    EXPECT_EQ(readHostFile(windowsFolder() / "crlf.ini"), "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n");

    // A stray carriage return is a blank: the section reads the same before and after a rewrite.
    writeHostFile(windowsFolder() / "mixed.ini", "[B]\nx=0\n[A\r\r\nx=1\n");
    // The header also lacks its closing bracket and still opens section A; getting the default 7
    // would mean it was not found.
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", 7, "mixed.ini"), 1u);
    EXPECT_TRUE(WritePrivateProfileStringA("B", "y", "2", "mixed.ini"));
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", 7, "mixed.ini"), 1u);
}

} // namespace
