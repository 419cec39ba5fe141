// Folder searches and file-time conversions.
#include "platform/kernel/FindFile.h"

#include "kit/testkit/SuiteRoot.h"
#include "platform/kernel/FileTime.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Root.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <utime.h>

namespace win {
namespace {

class FindFileTest : public testkit::SuiteRootTest {
protected:
    // Runs a whole search and returns the names sorted by byte value, which puts B.TXT before
    // a.txt. A search that matches nothing gives no handle, so there is nothing to close and the
    // result is empty.
    std::vector<std::string> names(const std::string& pattern) {
        std::vector<std::string> found;
        WIN32_FIND_DATAA data;
        const HFIND h = FindFirstFileA(pattern, &data);
        if (h == INVALID_HANDLE_VALUE) {
            return found;
        }
        // FindFirstFileA has already filled in the first entry, so it is taken before
        // FindNextFileA is asked.
        do {
            found.emplace_back(data.cFileName);
        } while (FindNextFileA(h, &data));
        EXPECT_TRUE(FindClose(h));
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(FindFileTest, PatternsMatchNamesWithoutRegardToCase) {
    for (const char* f : {"a.txt", "B.TXT", "c.doc", "noext"}) {
        testkit::writeHostFile(hostPath(std::string("C:\\DATA\\") + f), "x");
    }
    using V = std::vector<std::string>;
    // The pattern *.* takes in names without a dot, such as noext, as well as the two dot entries.
    EXPECT_EQ(names("C:\\DATA\\*.*"), (V{".", "..", "B.TXT", "a.txt", "c.doc", "noext"}));
    EXPECT_EQ(names("C:\\DATA\\*.txt"), (V{"B.TXT", "a.txt"}));
    // Forward slashes work as separators, and ? stands for one character.
    EXPECT_EQ(names("c:/data/?.DOC"), (V{"c.doc"}));
    EXPECT_EQ(names("C:\\DATA\\b.txt"), (V{"B.TXT"}));
    EXPECT_EQ(names("C:\\DATA\\*.xls"), V{});
    EXPECT_EQ(names("C:\\NOWHERE\\*.*"), V{});
    // Searches that found nothing must not leave one open either.
    EXPECT_EQ(openFindCount(), 0u);
}

// A drive's root has no parent to name, so the dot entry is absent there although C:\DATA lists
// it.
TEST_F(FindFileTest, ADrivesRootListsNoDotEntries) {
    testkit::writeHostFile(hostPath("C:\\top.txt"), "x");
    const auto found = names("C:\\*.*");
    EXPECT_EQ(std::count(found.begin(), found.end(), "."), 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), "top.txt"), 1);
}

TEST_F(FindFileTest, EntriesCarryAttributesSizeAndTimes) {
    const auto file = testkit::writeHostFile(hostPath("C:\\DATA\\five.bin"), "12345");
    std::filesystem::create_directories(hostPath("C:\\DATA\\sub"));
    const struct utimbuf times { 1000000000, 1234567890 }; // access, modification (UTC seconds)
    ::utime(file.c_str(), &times);
    ::chmod(file.c_str(), 0444);
    WIN32_FIND_DATAA data;
    HFIND h = FindFirstFileA("C:\\DATA\\five.bin", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // File times count 100-nanosecond steps from 1601, hence seconds times 10,000,000 plus the
    // offset to 1970: 1234567890 becomes 128790414900000000.
    EXPECT_EQ(kernel::fileTimeValue(data.ftLastWriteTime),
              1234567890ull * 10000000ull + 116444736000000000ull);
    EXPECT_EQ(kernel::fileTimeValue(data.ftLastAccessTime),
              1000000000ull * 10000000ull + 116444736000000000ull);
    EXPECT_NE(kernel::fileTimeValue(data.ftCreationTime), 0u);
    h = FindFirstFileA("C:\\DATA\\sub", &data);
    FindClose(h);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    ::chmod(file.c_str(), 0644);
    // A handle that no search returned is refused by both calls.
    EXPECT_FALSE(FindNextFileA(HFIND(12345), &data));
    EXPECT_FALSE(FindClose(HFIND(12345)));
}

// Entries in the order the list boxes sort in: A to Z read as a to z, every other byte as it is.
TEST_F(FindFileTest, NamesComeInOrderWithoutRegardToCase) {
    // Folding to lower case decides these places: [ and _ lie below a but above Z, so they come
    // before the letters. a-b precedes A.txt because the hyphen is below the dot, and z10 precedes
    // Z9 because digits compare one by one.
    for (const char* f : {"b.txt", "Z9", "A.txt", "_x", "z10", "a-b", "[y"}) {
        testkit::writeHostFile(hostPath(std::string("C:\\DATA\\") + f), "x");
    }
    // Kept in the order the search gives, unlike names(), which sorts.
    std::vector<std::string> found;
    WIN32_FIND_DATAA data;
    const HFIND h = FindFirstFileA("C:\\DATA\\*.*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do {
        found.emplace_back(data.cFileName);
    } while (FindNextFileA(h, &data));
    FindClose(h);
    EXPECT_EQ(found, (std::vector<std::string>{".", "..", "[y", "_x", "a-b", "A.txt", "b.txt",
                                               "z10", "Z9"}));
}

// A names-only search lists the same entries in the same order; each carries the full search's
// attributes without the read-only bit, and no size or times.
TEST_F(FindFileTest, ANamesOnlySearchTellsFoldersFromTheListing) {
    const auto dir = hostPath("C:\\DATA");
    const auto locked = testkit::writeHostFile(dir / "locked.txt", "12345");
    ::chmod(locked.c_str(), 0444);
    testkit::writeHostFile(dir / ".hidden", "x");
    std::filesystem::create_directories(dir / "Sub");
    std::filesystem::create_directory_symlink(dir / "Sub", dir / "toSub");
    std::filesystem::create_symlink(dir / "locked.txt", dir / "toFile");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    std::filesystem::create_symlink(dir / "gone", dir / ".dangling");
    struct Entry {
        std::string name;
        WIN32_FIND_DATAA data;
    };
    // Runs the same pattern at either level of detail. Entries are stored as copies because each
    // step writes over e.data.
    auto search = [](kernel::FindDetail detail) {
        std::vector<Entry> found;
        Entry e;
        const HFIND h = kernel::findFirstFile("C:\\DATA\\*.*", &e.data, detail);
        // ASSERT_NE needs a function returning void, so the check here is followed by an if.
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                e.name = e.data.cFileName;
                found.push_back(e);
            } while (FindNextFileA(h, &e.data));
            FindClose(h);
        }
        return found;
    };
    // Both searches run while locked.txt is read-only, so the full one carries the bit that the
    // names-only one leaves out.
    const std::vector<Entry> full = search(kernel::FindDetail::Full);
    const std::vector<Entry> names = search(kernel::FindDetail::Names);
    ::chmod(locked.c_str(), 0644);
    ASSERT_EQ(names.size(), 9u); // . .. .dangling .hidden dangling locked.txt Sub toFile toSub
    // The loop indexes both lists together, so unequal sizes end the test here.
    ASSERT_EQ(full.size(), names.size());
    std::map<std::string, DWORD> attributes;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].name);
        EXPECT_EQ(names[i].name, full[i].name);
        EXPECT_EQ(names[i].data.dwFileAttributes,
                  full[i].data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(names[i].data.nFileSizeLow, 0u);
        EXPECT_EQ(kernel::fileTimeValue(names[i].data.ftLastWriteTime), 0u);
        attributes[names[i].name] = names[i].data.dwFileAttributes;
    }
    // Links are followed: toSub counts as a folder, toFile as a file, and a dangling link falls
    // back to a plain file.
    EXPECT_EQ(attributes["Sub"], FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(attributes["toSub"], FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(attributes[".."], FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(attributes["locked.txt"], FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(attributes["toFile"], FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(attributes["dangling"], FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(attributes[".dangling"], FILE_ATTRIBUTE_ARCHIVE); // unreadable: no hidden bit
    EXPECT_EQ(attributes[".hidden"], FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(openFindCount(), 0u);
}

TEST(FileTime, CalendarTimesOfKnownInstants) {
    struct Case {
        uint64_t unixSeconds;
        SYSTEMTIME expected;
    };
    // The third field is the day of the week with Sunday as 0: 1 January 1970 was a Thursday, 4.
    // The last row lies above 2147483647, so seconds cut to a signed 32-bit value would fail it.
    const Case cases[] = {
        {0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {1234567890, {2009, 2, 5, 13, 23, 31, 30, 0}},
        {951782400, {2000, 2, 2, 29, 0, 0, 0, 0}}, // a leap day
        {4102444799, {2099, 12, 4, 31, 23, 59, 59, 0}},
    };
    for (const Case& c : cases) {
        const FILETIME ft = kernel::fileTimeOfUnix(static_cast<int64_t>(c.unixSeconds), 0);
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        EXPECT_EQ(st.wYear, c.expected.wYear) << c.unixSeconds;
        EXPECT_EQ(st.wMonth, c.expected.wMonth) << c.unixSeconds;
        EXPECT_EQ(st.wDayOfWeek, c.expected.wDayOfWeek) << c.unixSeconds;
        EXPECT_EQ(st.wDay, c.expected.wDay) << c.unixSeconds;
        EXPECT_EQ(st.wHour, c.expected.wHour) << c.unixSeconds;
        EXPECT_EQ(st.wMinute, c.expected.wMinute) << c.unixSeconds;
        EXPECT_EQ(st.wSecond, c.expected.wSecond) << c.unixSeconds;
    }
    const FILETIME first{}; // 1601-01-01, a Monday
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&first, &st));
    EXPECT_EQ(st.wYear, 1601);
    EXPECT_EQ(st.wDayOfWeek, 1);
    // The second field is the high half, so this is 2 to the power 63, one above the largest
    // signed 64-bit value.
    const FILETIME tooLate{0, 0x80000000u};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
}

TEST(FileTime, LocalTimeFollowsTheZoneInForceAtThatInstant) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; old is later used just to tell
    // an unset TZ from an empty one.
    const std::string saved = old != nullptr ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Goes from Unix seconds to UTC file time, to local file time, to calendar fields, and returns
    // the hour.
    auto localHour = [](int64_t unixSeconds) {
        const FILETIME utc = kernel::fileTimeOfUnix(unixSeconds, 0);
        FILETIME local;
        SYSTEMTIME st;
        EXPECT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_TRUE(FileTimeToSystemTime(&local, &st));
        return st.wHour;
    };
    // The offset at the instant itself counts, not today's: 23:31 plus one hour is 00:31.
    EXPECT_EQ(localHour(1234567890), 0); // 23:31 UTC in February: +1
    EXPECT_EQ(localHour(1246406400), 2); // 2009-07-01 00:00 UTC in summer: +2
    // Later tests in this process share TZ, so it goes back to its old state, and tzset makes the
    // library notice.
    if (old != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
} // namespace win
