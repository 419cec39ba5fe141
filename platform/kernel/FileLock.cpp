#include "platform/kernel/FileLock.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace win {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// How many locks this process holds on each file.
struct HeldFiles {
    std::mutex mutex;
    std::map<FileId, int> counts;
};

HeldFiles& heldFiles() {
    static HeldFiles held;
    return held;
}

// Another process's append takes a few milliseconds; a short pause between tries keeps the
// waiting process idle without delaying it much.
constexpr auto kRetryPause = std::chrono::milliseconds(3);

bool heldByThisProcess(FileId id) {
    auto& held = heldFiles();
    const std::lock_guard guard(held.mutex);
    const auto it = held.counts.find(id);
    return it != held.counts.end() && it->second > 0;
}

void countHeld(FileId id, int change) {
    auto& held = heldFiles();
    const std::lock_guard guard(held.mutex);
    if ((held.counts[id] += change) <= 0) {
        held.counts.erase(id);
    }
}

} // namespace

FileLock::FileLock(const File& file, Kind kind, const std::function<void()>& whileWaiting)
    : path_(file.path()) {
    fd_ = ::dup(file.descriptor());
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        return;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    // Counted once taken (or found held already), so that a lock asked for while another of
    // this process still waits waits as well.
    if (!heldByThisProcess({device_, inode_})) {
        const int operation = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
        for (;;) {
            if (::flock(fd_, operation) == 0) {
                taken_ = true;
                break;
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                break; // no locks on this file system: go on as before
            }
            if (whileWaiting) {
                whileWaiting();
            }
            std::this_thread::sleep_for(kRetryPause);
        }
    }
    countHeld({device_, inode_}, 1);
    counted_ = true;
}

FileLock::~FileLock() {
    if (counted_) {
        countHeld({device_, inode_}, -1);
    }
    if (fd_ >= 0) {
        if (taken_) {
            ::flock(fd_, LOCK_UN);
        }
        ::close(fd_);
    }
}

bool FileLock::fileStillAtPath() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

} // namespace win
