// An archive shared with other programs: the control waits, yielding to the host, while another
// program holds the archive; and an extracted file gets the permissions a file usually gets.

#include "archive/tests/ControlTestSupport.h"
#include "platform/kernel/MessageYield.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace archive::test {
namespace {

using container::Variant;

class SharedArchive : public SuiteRootTest {
protected:
    // A control ready to compress into <scratch>/pack.kv and extract into <scratch>/out.bin.
    void prepare(HostedArchive& c) {
        c->let("Destination", dataFolder());
        c->let("OutPutFile", "pack");
        c->let("DecompressedFile", "out.bin");
        c->set("Progress", std::make_shared<ProgressRecorder>());
    }
    std::string archivePath() const { return dataFolder() + "/pack.kv"; }
    std::string outputPath() const { return dataFolder() + "/out.bin"; }
    void files(HostedArchive& c, int16_t entry) {
        std::vector<Variant> args{Variant(entry)};
        c->call("Files", args);
    }
};

// Another program holding an exclusive lock on a file for a while: a child process that takes
// the lock, says so, holds it and ends.
class LockingProcess {
public:
    LockingProcess(const std::string& path, std::chrono::milliseconds hold) {
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDWR);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            const char answer = locked ? '1' : '0';
            [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
            ::usleep(static_cast<useconds_t>(hold.count() * 1000));
            ::_exit(0);
        }
        char answer = '0';
        [[maybe_unused]] const auto got = ::read(ready[0], &answer, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        locked_ = answer == '1';
    }
    ~LockingProcess() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

// Whether some other process holds a lock on the file that keeps a reader out.
bool lockedByOther(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool busy = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) {
        ::close(fd);
    }
    return busy;
}

TEST_F(SharedArchive, OperationsWaitWithYieldsWhileAnotherProgramHoldsTheArchive) {
    const std::string a = writeScratch("a.txt", "first file");
    const std::string b = writeScratch("b.txt", "second file");
    struct Case {
        const char* what;
        std::function<void(HostedArchive&)> run;
    };
    const Case cases[] = {
        {"Compress appends",
         [&](HostedArchive& c) {
             c->let("SourceFile", b);
             c->call("Compress");
         }},
        {"Files reads a header",
         [&](HostedArchive& c) {
             c->let("SourceFile", archivePath());
             files(c, 1);
         }},
        {"Decompress extracts",
         [&](HostedArchive& c) {
             c->let("SourceFile", archivePath());
             files(c, 1);
             c->call("Decompress");
         }},
    };
    HostedArchive c;
    prepare(c);
    c->let("SourceFile", a);
    c->call("Compress");
    for (const Case& k : cases) {
        int yieldsWhileLocked = 0;
        const win::ScopedMessagePump pump(
            [&] { yieldsWhileLocked += lockedByOther(archivePath()); });
        const LockingProcess other(archivePath(), std::chrono::milliseconds(300));
        ASSERT_TRUE(other.locked()) << k.what;
        EXPECT_EQ(testkit::errorOf([&] { k.run(c); }), 0) << k.what;
        // Each wait is a few milliseconds; the control's own yields on a 10-byte file are few.
        EXPECT_GT(yieldsWhileLocked, 10) << k.what;
        EXPECT_FALSE(lockedByOther(archivePath())) << k.what << ": it ran only once it could";
    }
    c->let("SourceFile", archivePath());
    files(c, 2);
    EXPECT_EQ(c->get("MaxFiles").toLong(), 2);
    EXPECT_EQ(readFile(outputPath()), "first file");
}

// Sets the process's umask for one scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

mode_t permissionsOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(SharedArchive, ExtractedFilesGetUsualPermissionsOrThoseOfTheFileTheyReplace) {
    const std::string a = writeScratch("a.txt", "some text");
    HostedArchive c;
    prepare(c);
    c->let("SourceFile", a);
    c->call("Compress");
    c->let("SourceFile", archivePath());
    files(c, 1);
    struct Case {
        mode_t umask;
        mode_t existing; // 0: no file there yet
        mode_t expected;
    };
    const Case cases[] = {
        {022, 0, 0644},    {027, 0, 0640},    {002, 0, 0664},
        {022, 0600, 0600}, {077, 0664, 0664}, {022, 06755, 0755}, // set-id bits are not copied
    };
    for (const Case& k : cases) {
        const ScopedUmask mask(k.umask);
        std::filesystem::remove(outputPath());
        if (k.existing != 0) {
            writeScratch("out.bin", "old content");
            ::chmod(outputPath().c_str(), k.existing);
        }
        c->call("Decompress");
        EXPECT_EQ(readFile(outputPath()), "some text");
        EXPECT_EQ(permissionsOf(outputPath()), k.expected)
            << std::oct << "umask " << k.umask << ", existing " << k.existing;
    }
}

} // namespace
} // namespace archive::test
