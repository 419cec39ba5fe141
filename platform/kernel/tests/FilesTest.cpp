#include "platform/kernel/Files.h"

#include "kit/testkit/ErrorOf.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/kernel/tests/KernelTest.h"

#include <functional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kerneltest;
using testkit::errorOf;
using win::File;

class FilesTest : public KernelTest {};

std::vector<uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A file this process may not open for writing: a read-only file, or for root (who may write
// anything on disk) a read-only kernel attribute.
std::optional<std::string> unwritableFile(const fs::path& folder) {
    // Root passes permission checks, so a read-only mode would not stop it.
    if (::geteuid() != 0) {
        writeHostFile(folder / "locked.txt", "x");
        fs::permissions(folder / "locked.txt", fs::perms::owner_read);
        return (folder / "locked.txt").string();
    }
    if (::access("/sys/kernel/address_bits", F_OK) == 0) {
        return "/sys/kernel/address_bits";
    }
    return std::nullopt;
}

// Each row runs one action and names the number it must raise. Files are opened inside the action,
// so the error may come from opening or from the call after it, depending on the row.
TEST_F(FilesTest, FailuresRaiseTheirStandardNumbers) {
    // Three bytes long: the read-past-end row asks for four.
    writeHostFile(driveC() / "DATA" / "short.bin", "abc");
    fs::create_directories(driveC() / "Folder");
    const std::vector<uint8_t> one{1};
    const struct {
        const char* what;
        std::function<void()> action;
        int expected;
    } cases[] = {
        {"missing file", [] { File("C:\\DATA\\none.bin", File::Mode::Read); },
         win::err::FileNotFound},
        {"missing folder", [] { File("C:\\NoSuch\\x.bin", File::Mode::Read); },
         win::err::PathNotFound},
        {"missing folder on create", [] { File("C:\\NoSuch\\x.bin", File::Mode::Create); },
         win::err::PathNotFound},
        {"folder as file", [] { File("C:\\Folder", File::Mode::Read); }, win::err::PathFileAccess},
        {"folder as file for writing", [] { File("C:\\folder", File::Mode::ReadWrite); },
         win::err::PathFileAccess},
        {"unknown drive", [] { File("Q:\\x.bin", File::Mode::Read); }, win::err::PathNotFound},
        {"create new over existing", [] { File("C:\\DATA\\short.bin", File::Mode::CreateNew); },
         win::err::FileExists},
        {"read past end",
         [] {
             std::vector<uint8_t> buffer(4);
             File("C:\\DATA\\short.bin", File::Mode::Read).readExact(buffer);
         },
         win::err::InputPastEnd},
        {"write to a file opened for reading",
         [&] { File("C:\\DATA\\short.bin", File::Mode::Read).write(one); }, win::err::BadFileMode},
        {"use after close",
         [] {
             // An operation on a closed file reports 52, the same number as a bad file name.
             File f("C:\\DATA\\short.bin", File::Mode::Read);
             f.close();
             f.tell();
         },
         win::err::BadFileName},
        {"disk full",
         [&] {
             // Writes to /dev/full fail with no space left. A buffered stream may accept the
             // single byte, so the flush makes the failure surface inside the action.
             File f(fs::path("/dev/full"), File::Mode::ReadWrite);
             f.write(one);
             f.flush();
         },
         win::err::DiskFull},
        {"length of a missing file", [] { win::fileLength("C:\\DATA\\none.bin"); },
         win::err::FileNotFound},
        {"last write of a missing file", [] { win::fileLastWrite("C:\\none.bin"); },
         win::err::FileNotFound},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(errorOf(t.action), t.expected) << t.what;
    }
}

TEST_F(FilesTest, PermissionDenied) {
    const auto locked = unwritableFile(driveC());
    if (!locked) {
        GTEST_SKIP() << "no file here that this user cannot write";
    }
    EXPECT_EQ(errorOf([&] { File(*locked, File::Mode::ReadWrite); }), win::err::PermissionDenied);
}

// Follows one file position through mixed reads and writes. From abcdef, seek 1 and reading bc
// leave it at 3; X replaces d and leaves 4; the next read gets ef and then nothing; g goes at the
// end, giving abcXefg.
TEST_F(FilesTest, ReadsAndWritesInEveryDirection) {
    {
        File f("C:\\data.bin", File::Mode::CreateNew);
        f.write(bytes("abcdef"));
        EXPECT_EQ(f.length(), 6);
        f.seek(1);
        std::vector<uint8_t> got(2);
        f.readExact(got);
        EXPECT_EQ(got, bytes("bc"));
        f.write(bytes("X")); // a write straight after a read lands where the read stopped
        EXPECT_EQ(f.tell(), 4);
        // Larger than what is left, since read may return less than asked, unlike readExact.
        std::vector<uint8_t> rest(8);
        EXPECT_EQ(f.read(rest), 2u); // and a read straight after a write
        EXPECT_EQ(f.read(rest), 0u);
        f.seekEnd();
        f.write(bytes("g"));
        f.close();
        EXPECT_FALSE(f.isOpen());
    }
    EXPECT_EQ(readHostFile(driveC() / "data.bin"), "abcXefg");
    {
        File f("c:\\DATA.BIN", File::Mode::ReadWrite); // keeps the content
        f.truncate(3);
        EXPECT_EQ(f.length(), 3);
    }
    EXPECT_EQ(readHostFile(driveC() / "data.bin"), "abc");
    // The temporary File is destroyed at the end of this statement, which must bring z to disk.
    // Create discards the old abc.
    File("C:\\data.bin", File::Mode::Create).write(bytes("z"));
    EXPECT_EQ(readHostFile(driveC() / "data.bin"), "z");
}

// Ownership goes from a to b and back. The bytes written through b must be in the file once a is
// closed, and the moved-from object reports itself closed instead of keeping a second hold on the
// stream.
TEST_F(FilesTest, MovedFileOwnsTheStream) {
    File a("C:\\m.bin", File::Mode::Create);
    File b(std::move(a));
    EXPECT_FALSE(a.isOpen());
    b.write(bytes("hi"));
    a = std::move(b);
    a.close();
    EXPECT_EQ(readHostFile(driveC() / "m.bin"), "hi");
}

TEST_F(FilesTest, AttributesDeleteAndFolders) {
    writeHostFile(driveC() / "Data" / "f.txt", "12345");
    writeHostFile(driveC() / "Data" / ".hidden", "");
    EXPECT_EQ(win::GetFileAttributesA("C:\\DATA\\F.TXT"), win::FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(win::GetFileAttributesA("C:\\data"), win::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(win::GetFileAttributesA("C:\\Data\\.hidden") & win::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(win::GetFileAttributesA("C:\\none"), win::INVALID_FILE_ATTRIBUTES);
    // An unknown drive gives the failure value here, where opening a File on it raises
    // PathNotFound.
    EXPECT_EQ(win::GetFileAttributesA("Q:\\none"), win::INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(win::fileLength("c:\\data\\f.txt"), 5);
    // A folder has no file length, and fileExists below likewise answers false for one.
    EXPECT_EQ(errorOf([] { win::fileLength("C:\\Data"); }), win::err::PathFileAccess);
    EXPECT_EQ(win::fileLastWrite("C:\\Data\\f.txt"),
              fs::last_write_time(driveC() / "Data" / "f.txt"));
    EXPECT_TRUE(win::fileExists("C:\\DATA\\F.TXT"));
    EXPECT_FALSE(win::fileExists("C:\\DATA"));

    EXPECT_TRUE(win::CreateDirectoryA("C:\\DATA\\Sub"));
    EXPECT_TRUE(fs::is_directory(driveC() / "Data" / "Sub"));
    EXPECT_FALSE(win::CreateDirectoryA("C:\\data\\sub")); // exists
    EXPECT_FALSE(win::CreateDirectoryA("C:\\No\\Sub"));   // parent missing
    EXPECT_FALSE(win::DeleteFileA("C:\\Data\\Sub"));      // a folder is not a file
    EXPECT_TRUE(win::DeleteFileA("C:\\data\\F.txt"));
    EXPECT_FALSE(fs::exists(driveC() / "Data" / "f.txt"));
    EXPECT_FALSE(win::DeleteFileA("C:\\data\\F.txt"));
}

// Twenty files are held at once, so a repeated name would show up as a set smaller than 20. The
// inner scope ends their lives before the check that they are gone.
TEST_F(FilesTest, TempFilesAreFreshExclusiveAndRemoved) {
    std::set<fs::path> paths;
    {
        std::vector<std::unique_ptr<win::TempFile>> temps;
        for (int i = 0; i < 20; ++i) {
            temps.push_back(std::make_unique<win::TempFile>("C:\\WINDOWS", "arc"));
            const auto& path = temps.back()->path();
            EXPECT_EQ(path.parent_path(), windowsFolder());
            EXPECT_TRUE(path.filename().string().starts_with("arc"));
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(fs::file_size(path), 0u);
            // It exists from the start, so nobody else can create it in between.
            EXPECT_EQ(errorOf([&] { File(path, File::Mode::CreateNew); }), win::err::FileExists);
            paths.insert(path);
        }
    }
    EXPECT_EQ(paths.size(), 20u);
    for (const auto& path : paths) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }

    // release gives up ownership, so the destructor leaves the file and the test removes it.
    fs::path kept;
    {
        win::TempFile temp;
        EXPECT_EQ(temp.path().parent_path(), fs::temp_directory_path());
        kept = temp.release();
    }
    EXPECT_TRUE(fs::exists(kept));
    fs::remove(kept);

    // The folder must exist already; a separator in the prefix is refused before the folder is
    // looked at.
    EXPECT_EQ(errorOf([] { win::TempFile("C:\\NoSuch"); }), win::err::PathNotFound);
    EXPECT_EQ(errorOf([] { win::TempFile("C:\\WINDOWS", "a/b"); }), win::err::BadFileName);
}

} // namespace
