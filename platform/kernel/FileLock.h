#pragma once
// A lock on an open file against other processes: shared for readers, exclusive for a writer,
// held for the life of the object (closing the File early does not end it). Taking it waits
// while another process holds a lock in the way, calling whileWaiting between tries: a long
// operation lets the host's message loop run there, as it does while it works.
//
// Within one process the lock is taken once per file: a second lock on a file this process
// already holds (two controls on one form, one reading an archive while a handler appends to
// it) does not wait for the first, which could only end once the second does.

#include "platform/kernel/Files.h"

#include <functional>
#include <sys/types.h>

namespace win {

class FileLock {
public:
    enum class Kind { Shared, Exclusive };

    FileLock(const File& file, Kind kind, const std::function<void()>& whileWaiting = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when, while this one waited, the file was removed or another file was renamed over
    // its path: a writer then opens the path again.
    bool fileStillAtPath() const;

private:
    int fd_ = -1; // a duplicate of the file's descriptor: the lock lives as long as it does
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool taken_ = false;   // this object asked the system for the lock
    bool counted_ = false; // this object counts among the process's locks on the file
    std::filesystem::path path_;
};

} // namespace win
