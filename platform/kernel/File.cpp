/*
 * Wraps a C stream in a movable File whose failures come out as run-time errors. Opening goes
 * through a descriptor first, so that flags and file type are settled before the stream exists.
 * After that each operation passes through checkedFile, which refuses a closed or moved-from
 * object, and reads and writes also pass through turnTo, which keeps the stream valid when the
 * direction changes. Writes are buffered, so a failure may surface as late as flush or close.
 */
#include "platform/kernel/FileErrors.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace win {

namespace {

// The flags decide creation and truncation; fdopen does not truncate, even for "w+b", so the
// stream mode just has to agree with the access asked for.
struct OpenFlags {
    int flags;
    const char* streamMode;
};

OpenFlags flagsFor(File::Mode mode) {
    switch (mode) {
    case File::Mode::Read:
        return {O_RDONLY, "rb"};
    case File::Mode::ReadWrite:
        return {O_RDWR | O_CREAT, "r+b"};
    case File::Mode::Create:
        return {O_RDWR | O_CREAT | O_TRUNC, "w+b"};
    case File::Mode::CreateNew:
        return {O_RDWR | O_CREAT | O_EXCL, "w+b"};
    }
    return {O_RDONLY, "rb"};
}

} // namespace

File::File(const std::string& platformPath, Mode mode) : path_(hostPath(platformPath)) {
    open(mode);
}

File::File(const std::filesystem::path& hostPath, Mode mode) : path_(hostPath) {
    open(mode);
}

// The source is left with a null stream, so its destructor closes nothing and its later use raises
// BadFileName.
File::File(File&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)), mode_(other.mode_),
      direction_(other.direction_) {}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-assignment would close the stream it is about to keep.
    if (this != &other) {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
        mode_ = other.mode_;
        direction_ = other.direction_;
    }
    return *this;
}

// A failed close goes unreported here; a writer that must know whether its data arrived calls
// close() first.
File::~File() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// Runs inside the constructors, where a throw means the destructor never runs; each failure after
// ::open therefore closes the descriptor itself.
void File::open(Mode mode) {
    mode_ = mode;
    const auto how = flagsFor(mode);
    const int fd = ::open(path_.c_str(), how.flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        raise(errno);
    }
    struct stat st {};
    // A folder can be opened for reading, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw RuntimeError(err::PathFileAccess);
    }
    file_ = ::fdopen(fd, how.streamMode);
    if (file_ == nullptr) {
        // Saved because ::close may overwrite errno.
        const int saved = errno;
        ::close(fd);
        raise(saved);
    }
}

void File::raise(int errnum) const {
    kernel::raiseFileError(errnum, path_);
}

std::FILE* File::checkedFile() const {
    if (file_ == nullptr) {
        throw RuntimeError(err::BadFileName);
    }
    return file_;
}

// C requires a flush or a seek between writing and reading on one stream, and a seek between
// reading and writing. Direction::None, the state after a seek, needs neither. The mode test comes
// first, so a refused write leaves the stream as it was.
void File::turnTo(Direction direction) {
    if (direction == Direction::Writing && mode_ == Mode::Read) {
        throw RuntimeError(err::BadFileMode);
    }
    if (direction_ == Direction::Writing && direction == Direction::Reading &&
        std::fflush(file_) != 0) {
        raise(errno);
    }
    // A seek by zero keeps the position and meets the rule.
    if (direction_ == Direction::Reading && direction == Direction::Writing &&
        ::fseeko(file_, 0, SEEK_CUR) != 0) {
        raise(errno);
    }
    direction_ = direction;
}

int File::descriptor() const {
    return ::fileno(checkedFile());
}

int64_t File::length() const {
    std::FILE* f = checkedFile();
    struct stat st {};
    // Buffered bytes are not in the file yet: after writing 10 bytes to a new file, fstat alone
    // could still report 0.
    if ((direction_ == Direction::Writing && std::fflush(f) != 0) ||
        ::fstat(::fileno(f), &st) != 0) {
        raise(errno);
    }
    return static_cast<int64_t>(st.st_size);
}

int64_t File::tell() const {
    const auto at = ::ftello(checkedFile());
    if (at < 0) {
        raise(errno);
    }
    return static_cast<int64_t>(at);
}

void File::seek(int64_t offset) {
    if (offset < 0) {
        throw RuntimeError(err::InvalidArgument);
    }
    if (::fseeko(checkedFile(), static_cast<off_t>(offset), SEEK_SET) != 0) {
        raise(errno);
    }
    // The seek itself permits either direction next, so turnTo has nothing to do.
    direction_ = Direction::None;
}

void File::seekEnd() {
    if (::fseeko(checkedFile(), 0, SEEK_END) != 0) {
        raise(errno);
    }
    direction_ = Direction::None;
}

// Returns fewer bytes than asked at the end of the file, and 0 once nothing is left; a short count
// raises just when the stream reports an error. Clearing that error keeps the next short read from
// being taken for a failure.
size_t File::read(std::span<uint8_t> out) {
    std::FILE* f = checkedFile();
    turnTo(Direction::Reading);
    const size_t n = std::fread(out.data(), 1, out.size(), f);
    if (n < out.size() && std::ferror(f)) {
        const int saved = errno;
        std::clearerr(f);
        raise(saved);
    }
    return n;
}

// On InputPastEnd the bytes that were there have been consumed, so the position has moved.
void File::readExact(std::span<uint8_t> out) {
    if (read(out) != out.size()) {
        throw RuntimeError(err::InputPastEnd);
    }
}

void File::write(std::span<const uint8_t> data) {
    std::FILE* f = checkedFile();
    turnTo(Direction::Writing);
    if (std::fwrite(data.data(), 1, data.size(), f) != data.size()) {
        const int saved = errno;
        std::clearerr(f);
        raise(saved);
    }
}

void File::flush() {
    if (std::fflush(checkedFile()) != 0) {
        raise(errno);
    }
}

// Pending writes are flushed first; left in the buffer, they could land beyond the new end later.
// A length past the current end extends the file with zeros, and the stream position stays where
// it was.
void File::truncate(int64_t length) {
    if (length < 0) {
        throw RuntimeError(err::InvalidArgument);
    }
    std::FILE* f = checkedFile();
    if (mode_ == Mode::Read) {
        throw RuntimeError(err::BadFileMode);
    }
    if (std::fflush(f) != 0 || ::ftruncate(::fileno(f), static_cast<off_t>(length)) != 0) {
        raise(errno);
    }
}

void File::close() {
    if (file_ == nullptr) {
        return;
    }
    // Buffered data meets a full disk only here, so a failed close is reported like a failed
    // write.
    if (std::fclose(std::exchange(file_, nullptr)) != 0) {
        raise(errno);
    }
}

} // namespace win
