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
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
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
    bufferOffset_ += static_cast<int64_t>(end_);
    begin_ = end_ = 0;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), capacity_);
        if (got > 0) {
            end_ = static_cast<size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ended_ = true;
        return false;
    }
}

bool LineReader::readLine(std::string& line) {
    line.clear();
    bool consumed = false;
    for (;;) {
        if (begin_ == end_ && !refill()) {
            break;
        }
        const char* start = buffer_.get() + begin_;
        size_t avail = end_ - begin_;
        const void* lf = std::memchr(start, '\n', avail);
        if (lf != nullptr) {
            size_t len = static_cast<size_t>(static_cast<const char*>(lf) - start);
            line.append(start, len);
            begin_ += len + 1;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line.append(start, avail);
        begin_ = end_;
        consumed = true;
    }
    return consumed;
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
