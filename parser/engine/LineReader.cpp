#include "parser/engine/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parser {

LineReader::LineReader(size_t bufferSize) : capacity_(bufferSize > 0 ? bufferSize : 1) {}

LineReader::~LineReader() {
    close();
}

bool LineReader::open(const std::filesystem::path& path) {
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    begin_ = end_ = 0;
    bufferOffset_ = 0;
    ended_ = false;
    return true;
}

bool LineReader::close() {
    if (fd_ < 0) {
        return false;
    }
    int result = ::close(fd_);
    fd_ = -1;
    begin_ = end_ = 0;
    bufferOffset_ = 0;
    return result == 0;
}

bool LineReader::refill() {
    if (fd_ < 0 || ended_) {
        return false;
    }
    const size_t kept = end_ - begin_;
    Buffer& next = buffers_[1 - current_];
    size_t want = capacity_;
    while (kept > want / 2) {
        want *= 2;
    }
    if (next.capacity < want) {
        // Zeroed, padding included, so reading past a view's end never meets indeterminate bytes.
        next.bytes = std::make_unique<char[]>(want + PADDING);
        next.capacity = want;
    }
    if (kept > 0) {
        std::memcpy(next.bytes.get(), data() + begin_, kept);
    }
    for (;;) {
        ssize_t got = ::read(fd_, next.bytes.get() + kept, next.capacity - kept);
        if (got > 0) {
            bufferOffset_ += static_cast<int64_t>(begin_);
            current_ = 1 - current_;
            begin_ = 0;
            end_ = kept + static_cast<size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ended_ = true;
        return false;
    }
}

bool LineReader::readLine(std::string_view& line) {
    size_t searched = begin_; // bytes before this hold no LF
    for (;;) {
        if (begin_ < end_) {
            const char* buffer = data();
            const void* lf = std::memchr(buffer + searched, '\n', end_ - searched);
            if (lf != nullptr) {
                const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - buffer);
                size_t len = at - begin_;
                if (len > 0 && buffer[at - 1] == '\r') {
                    --len;
                }
                line = {buffer + begin_, len};
                begin_ = at + 1;
                return true;
            }
        }
        const size_t kept = end_ - begin_;
        if (!refill()) {
            if (kept == 0) {
                return false;
            }
            // The last line has no terminator: it lies in the current buffer, untouched.
            line = {data() + begin_, kept};
            begin_ = end_;
            return true;
        }
        searched = kept;
    }
}

bool LineReader::seek(int64_t offset) {
    if (fd_ < 0 || offset < 0) {
        return false;
    }
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
        return false;
    }
    begin_ = end_ = 0;
    bufferOffset_ = offset;
    ended_ = false;
    return true;
}

int64_t LineReader::length() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

} // namespace parser
