#include "parser/engine/LineReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace parser {

namespace {

// Bit i set where byte i of the 64 bytes at `p` is a line feed.
uint64_t lineFeeds64(const char* p) {
    uint64_t marks = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (unsigned u = 0; u < 4; ++u) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * u));
        marks |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lf)))}
                 << (16 * u);
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        marks |= uint64_t{p[i] == '\n'} << i;
    }
#endif
    return marks;
}

} // namespace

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
    listed_ = nextEnd_ = endCount_ = 0;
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
    listed_ = nextEnd_ = endCount_ = 0;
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
        // Not zeroed: a file of a few lines should not pay for clearing megabytes. The padding
        // after the data is cleared after every read instead.
        next.bytes = std::make_unique_for_overwrite<char[]>(want + kPadding);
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
            std::memset(next.bytes.get() + end_, 0, kPadding);
            listed_ = kept; // the bytes kept hold no line feed
            nextEnd_ = endCount_ = 0;
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ended_ = true;
        return false;
    }
}

void LineReader::listLineEnds() {
    constexpr size_t SPARE = 4;
    if (!lineEnds_) {
        lineEnds_ = std::make_unique<size_t[]>(kLfStretch + SPARE);
    }
    const char* buffer = data();
    const size_t from = listed_;
    const size_t to = std::min(end_, from + kLfStretch);
    size_t* out = lineEnds_.get();
    size_t count = 0;
    // Whole 64-byte steps: the last may run into the bytes after `to`, which the buffer's
    // padding makes readable; their marks are cleared.
    for (size_t at = from; at < to; at += 64) {
        uint64_t marks = lineFeeds64(buffer + at);
        if (to - at < 64) {
            marks &= (uint64_t{1} << (to - at)) - 1;
        }
        // A step rarely holds more than SPARE line feeds, so SPARE positions are written
        // whatever the count, each counted only when it was a mark (the others are overwritten
        // later), without a loop per mark.
        for (size_t k = 0; k < SPARE; ++k) {
            // The top bit keeps the count defined (and branch-free) once the marks run out.
            out[count] = at + static_cast<size_t>(std::countr_zero(marks | (uint64_t{1} << 63)));
            count += static_cast<size_t>(marks != 0);
            marks &= marks - 1;
        }
        while (marks != 0) {
            out[count++] = at + static_cast<size_t>(std::countr_zero(marks));
            marks &= marks - 1;
        }
    }
    nextEnd_ = 0;
    endCount_ = count;
    listed_ = to;
}

bool LineReader::readLine(std::string_view& line) {
    for (;;) {
        if (nextEnd_ < endCount_) [[likely]] {
            const char* buffer = data();
            const size_t at = lineEnds_[nextEnd_++];
            // Without a branch on CR LF or LF: an empty line looks at its own LF instead.
            const size_t len =
                at - begin_ - static_cast<size_t>(buffer[at - (at != begin_)] == '\r');
            line = {buffer + begin_, len};
            begin_ = at + 1;
            return true;
        }
        if (listed_ < end_) {
            listLineEnds();
            continue;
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
    listed_ = nextEnd_ = endCount_ = 0;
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
