/*
 * Drives the registry through its handle functions and the path-based helpers, and checks what
 * lands on disk. Keys and values are loaded from one .reg text file per root key under the suite
 * root's registry folder, and changes reach that file without a separate save step. Calling
 * setSuiteRoot(root()) throws the loaded state away, so reads after it prove that the file alone
 * holds the data. It also ends open handles, so a key has to be opened again.
 */
#include "platform/kernel/Registry.h"

#include "platform/kernel/tests/KernelTest.h"

#include <array>
#include <cstring>

namespace {

using namespace kerneltest;
using namespace win;
using namespace std::string_literals;

class RegistryTest : public KernelTest {
protected:
    fs::path hiveFile(const char* name) const { return root() / "registry" / name; }

    // The size covers the terminating NUL, which is why {0A1B}, six characters, reads back as 7
    // bytes.
    static LONG setText(HKEY key, const std::string& name, const std::string& text) {
        return RegSetValueExA(key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    static LONG setNumber(HKEY key, const std::string& name, DWORD number) {
        return RegSetValueExA(key, name, REG_DWORD, &number, sizeof number);
    }
};

TEST_F(RegistryTest, ValuesRoundTripAndSurviveAReload) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "Plumet32.Plumet\\CLSID", &key), ERROR_SUCCESS);
    EXPECT_EQ(setText(key, "", "{0A1B}"), ERROR_SUCCESS);
    EXPECT_EQ(setText(key, "Path", "C:\\WINDOWS\\SYSTEM\\Plumet32.ocx"), ERROR_SUCCESS);
    EXPECT_EQ(setNumber(key, "Count", 42), ERROR_SUCCESS);
    EXPECT_EQ(setText(key, "PATH", "replaced"), ERROR_SUCCESS); // same value, other case
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const auto text = readHostFile(hiveFile("HKEY_CLASSES_ROOT.reg"));
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\Plumet32.Plumet\\CLSID]\n"), std::string::npos);
    // Numbers are stored as eight hex digits: 42 is 2a.
    EXPECT_NE(text.find("\"Count\"=dword:0000002a\n"), std::string::npos);
    // The second write changed the text but kept the first spelling of the name.
    EXPECT_NE(text.find("\"Path\"=\"replaced\"\n"), std::string::npos);

    setSuiteRoot(root()); // drops everything loaded; the files are read again
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "plumet32.PLUMET\\clsid", &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // No buffer but a size pointer: the call just reports type and length.
    EXPECT_EQ(RegQueryValueExA(key, "", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 7u); // NUL included
    std::array<char, 16> buffer{};
    // size goes in as the capacity and comes out as the length, so it must be set anew before
    // another read. With 3 bytes the call fails and reports the 7 it needs.
    size = 3;
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, buffer.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    size = buffer.size();
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer.data(), "{0A1B}");
    DWORD number = 0;
    size = sizeof number;
    EXPECT_EQ(RegQueryValueExA(key, "count", &type, &number, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 42u);
    EXPECT_EQ(RegQueryValueExA(key, "none", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(key, "COUNT"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "Count"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    setSuiteRoot(root());
    EXPECT_EQ(registryNumber(HKEY_CLASSES_ROOT, "Plumet32.Plumet\\CLSID", "Count"), std::nullopt);
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, "Plumet32.Plumet\\CLSID", "path"), "replaced");
}

TEST_F(RegistryTest, KeysEnumerateInNameOrderAndDeleteWithTheirSubkeys) {
    // beta is created first, yet enumeration must begin with Alpha. Parents that don't exist yet,
    // such as Soft\Alpha\Deep, are made on the way.
    for (const char* path : {"Soft\\beta", "Soft\\Alpha\\Deep\\Deeper", "Soft\\gamma"}) {
        EXPECT_TRUE(setRegistryText(HKEY_LOCAL_MACHINE, path, "", "x"));
    }
    EXPECT_EQ(registrySubKeys(HKEY_LOCAL_MACHINE, "SOFT"),
              (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    HKEY soft;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Soft", &soft), ERROR_SUCCESS);
    // Alpha needs 6 bytes with its NUL, so 5 is one too few.
    std::array<char, 5> small{};
    EXPECT_EQ(RegEnumKeyA(soft, 0, small.data(), small.size()), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKeyA(soft, 3, small.data(), small.size()), ERROR_NO_MORE_ITEMS);

    EXPECT_EQ(RegDeleteKeyA(soft, "alpha"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(soft, "alpha"), ERROR_FILE_NOT_FOUND);
    // An empty name must not stand for the open key itself, or this call would delete Soft.
    EXPECT_EQ(RegDeleteKeyA(soft, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(soft), ERROR_SUCCESS);
    setSuiteRoot(root());
    EXPECT_EQ(registrySubKeys(HKEY_LOCAL_MACHINE, "Soft"),
              (std::vector<std::string>{"beta", "gamma"}));
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, "Soft\\Alpha\\Deep\\Deeper", ""), std::nullopt);
}

TEST_F(RegistryTest, StaleHandlesFailCleanly) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(setText(key, "a", "b"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(HKEY{12345}, "a", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(HKEY{}, "x", &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS); // root keys stay open

    // A handle from before a reset names nothing afterwards.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", &key), ERROR_SUCCESS);
    setSuiteRoot(root());
    EXPECT_EQ(RegEnumKeyA(key, 0, std::array<char, 32>{}.data(), 32), ERROR_INVALID_HANDLE);

    // A handle whose key was deleted under it.
    HKEY desktop;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &desktop), ERROR_SUCCESS);
    // Deleting the parent takes Desktop with it. The open handle is still known, so using it gives
    // ERROR_KEY_DELETED and not ERROR_INVALID_HANDLE, and closing it still succeeds.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Control Panel"), ERROR_SUCCESS);
    EXPECT_EQ(setText(desktop, "a", "b"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(desktop), ERROR_SUCCESS);
}

TEST_F(RegistryTest, BadArgumentsAreRefused) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_USERS, "K", &key), ERROR_SUCCESS);
    const DWORD number = 1;
    // The calls run here, in order, while the table is built; the loop just compares. A refused
    // create must leave key as it was, because later rows and the final close use it. Arguments
    // are checked before any lookup: n was not stored and K has no subkeys, yet the last two rows
    // report a bad parameter and not a missing item.
    const struct {
        const char* what;
        LONG status;
    } cases[] = {
        {"number of 3 bytes", RegSetValueExA(key, "n", REG_DWORD, &number, 3)},
        {"binary type", RegSetValueExA(key, "n", 3, &number, sizeof number)},
        {"null data with a size", RegSetValueExA(key, "n", REG_SZ, nullptr, 4)},
        {"no result", RegCreateKeyExA(key, "x", nullptr)},
        {"control character in a key", RegCreateKeyExA(key, "a\nb", &key)},
        {"key name too long", RegCreateKeyExA(key, std::string(300, 'k'), &key)},
        {"data without size",
         RegQueryValueExA(key, "n", nullptr, std::array<char, 4>{}.data(), nullptr)},
        {"enumeration without buffer", RegEnumKeyA(key, 0, nullptr, 10)},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(t.status, ERROR_INVALID_PARAMETER) << t.what;
    }
    // Refused creates leave nothing behind, not even x, whose name was valid.
    EXPECT_EQ(registrySubKeys(HKEY_USERS, "K"), std::vector<std::string>{});
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AwkwardTextsSurviveTheFile) {
    // Quotes, backslashes and line ends would break a line-based file unless escaped on writing.
    const std::string awkward = "quote \" back \\ tab \t line\nreturn\r bell \x07 \xC3\xA4 end";
    // With quotes, = and @ inside the name, the reader can't split a line at the first equals
    // sign; the ] in the key name likewise must not end the header early.
    const std::string name = "[odd] \"name\" = @";
    EXPECT_TRUE(setRegistryText(HKEY_CURRENT_USER, "Software\\Odd ] Key", name, awkward));
    EXPECT_TRUE(setRegistryText(HKEY_CURRENT_USER, "Software\\Odd ] Key", "", ""));
    EXPECT_TRUE(setRegistryNumber(HKEY_CURRENT_USER, "Software\\Odd ] Key", "max", 0xFFFFFFFFu));
    setSuiteRoot(root());
    EXPECT_EQ(registryText(HKEY_CURRENT_USER, "software\\odd ] key", name), awkward);
    // An empty text is a stored value, distinct from the nullopt of a missing one.
    EXPECT_EQ(registryText(HKEY_CURRENT_USER, "software\\odd ] key", ""), "");
    EXPECT_EQ(registryNumber(HKEY_CURRENT_USER, "software\\odd ] key", "max"), 0xFFFFFFFFu);
    EXPECT_EQ(registryText(HKEY_CURRENT_USER, "software\\odd ] key", "max"), std::nullopt);
}

TEST_F(RegistryTest, DamagedFileLinesAreSkipped) {
    // 600 nested levels are more than the reader accepts, so this header is skipped like a damaged
    // one.
    std::string deep = "[HKEY_CLASSES_ROOT";
    for (int i = 0; i < 600; ++i) {
        deep += "\\k";
    }
    // Sound lines are mixed with broken ones to show recovery: blanks around a line and CR LF are
    // accepted, while an unknown escape, a one-digit \x, nine hex digits or trailing junk costs
    // just that line.
    writeHostFile(hiveFile("HKEY_CLASSES_ROOT.reg"),
                  "\"orphan\"=\"before any key\"\n"
                  "[HKEY_CLASSES_ROOT\\Good]\r\n"
                  "  \"a\"=\"1\"  \r\n"
                  "\"unterminated=\"x\n"
                  "\"badescape\"=\"\\q\"\n"
                  "\"badhex\"=\"\\x4\"\n"
                  "\"bignumber\"=dword:123456789\n"
                  "\"notanumber\"=dword:12zz\n"
                  "\"trailing\"=\"x\" junk\n"
                  "no equals sign\n"
                  "\xFF\xFE\x00\x01 binary junk\n"
                  "@=\"default\"\n"
                  "\"n\"=dword:0000ffff\n"
                  "[HKEY_LOCAL_MACHINE\\Foreign]\n"
                  "\"f\"=\"not ours\"\n"
                  "[HKEY_CLASSES_ROOT\\Broken\n"
                  "\"b\"=\"after a broken key line\"\n"s + // s: the junk line holds a NUL
                      deep +
                      "]\n"
                      "\"d\"=\"too deep\"\n"
                      "[HKEY_CLASSES_ROOT\\Good\\Sub]\n"
                      "\"c\"=\"\\x41\\n\"\n");
    const auto good = [](const char* name) {
        return registryText(HKEY_CLASSES_ROOT, "Good", name);
    };
    EXPECT_EQ(good("a"), "1");
    EXPECT_EQ(good(""), "default");
    EXPECT_EQ(registryNumber(HKEY_CLASSES_ROOT, "Good", "n"), 0xFFFFu);
    for (const char* skipped :
         {"orphan", "unterminated", "badescape", "badhex", "bignumber", "notanumber", "trailing"}) {
        EXPECT_EQ(good(skipped), std::nullopt) << skipped;
    }
    // Reading picks up again at the next sound header; \x41 is A.
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, "Good\\Sub", "c"), "A\n");
    // Neither Foreign, which belongs to another root, nor Broken or k became a key.
    EXPECT_EQ(registrySubKeys(HKEY_CLASSES_ROOT, ""), std::vector<std::string>{"Good"});

    // The next change writes a clean file, with nothing of the damaged lines in it.
    EXPECT_TRUE(setRegistryText(HKEY_CLASSES_ROOT, "Good", "new", "v"));
    const auto rewritten = readHostFile(hiveFile("HKEY_CLASSES_ROOT.reg"));
    EXPECT_EQ(rewritten.find("orphan"), std::string::npos);
    EXPECT_EQ(rewritten.find("\xFF"), std::string::npos);
    setSuiteRoot(root());
    EXPECT_EQ(good("a"), "1");
    EXPECT_EQ(good("new"), "v");
}

TEST_F(RegistryTest, ChangesWrittenByAnotherProgramAreSeen) {
    EXPECT_TRUE(setRegistryText(HKEY_CLASSES_ROOT, "Ours", "v", "1"));
    // Another program replaces the file the way the store does: whole, under a new inode.
    const auto file = hiveFile("HKEY_CLASSES_ROOT.reg");
    writeHostFile(file.string() + ".new", "[HKEY_CLASSES_ROOT\\Theirs]\n\"v\"=\"2\"\n");
    fs::rename(file.string() + ".new", file);
    // No reset in between: the read itself has to notice that the file was replaced. The new
    // content takes over whole, so Ours is gone instead of being merged.
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, "Theirs", "v"), "2");
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, "Ours", "v"), std::nullopt);
    // Writing leaves no temporary files behind.
    EXPECT_TRUE(setRegistryText(HKEY_CLASSES_ROOT, "Ours", "v", "3"));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root() / "registry")) {
        ++files;
    }
    // Just HKEY_CLASSES_ROOT.reg: the .new file was renamed, and roots without changes have no
    // file.
    EXPECT_EQ(files, 1u);
}

TEST_F(RegistryTest, UnwritableStoreReportsAccessDenied) {
    // A plain file in the folder's place stops the store from saving, whatever the user's
    // permissions. Creating a key reports that at once and doesn't leave it for the close to find
    // out.
    writeHostFile(root() / "registry", "a file where the folder should be");
    HKEY key;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "New", &key), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(setRegistryNumber(HKEY_CLASSES_ROOT, "New", "n", 1));
}

} // namespace
