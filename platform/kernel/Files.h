#pragma once
// Files by platform path. Failures raise RuntimeError with the platform's standard numbers:
// 53 file not found, 76 path not found, 75 path/file access error (such as a folder opened as a
// file), 70 permission denied, 58 file already exists (CreateNew), 61 disk full, 62 input past end
// of file, 57 device I/O error; 54 for a write to a file opened for reading and 52 for any use of
// a closed File. Buffered writes meet a full disk at flush() or close() at the latest; the
// destructor closes without reporting, so call close() where a failed write matters.

#include "platform/kernel/Handles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace win {

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

DWORD GetFileAttributesA(const std::string& path);
BOOL DeleteFileA(const std::string& path);
BOOL CreateDirectoryA(const std::string& path);

// Length in bytes (error 53 when missing, 75 for a folder).
int64_t fileLength(const std::string& path);
// Last-write time (error 53 when missing).
std::filesystem::file_time_type fileLastWrite(const std::string& path);
// True for an existing file; false for a folder or nothing.
bool fileExists(const std::string& path);

// A binary file opened for one operation and closed by its destructor.
class File {
public:
    enum class Mode {
        Read,      // existing file, read only
        ReadWrite, // existing or new file, read and write, content kept
        Create,    // new or truncated file, write (and read)
        CreateNew, // a file that must not exist yet (exclusive creation)
    };

    File(const std::string& platformPath, Mode mode);
    // Keeps File("C:\\x", ...) unambiguous between the platform and host path constructors.
    File(const char* platformPath, Mode mode) : File(std::string(platformPath), mode) {}
    // A host path, for files the platform made itself (temporary files).
    File(const std::filesystem::path& hostPath, Mode mode);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    int64_t length() const;
    int64_t tell() const;
    void seek(int64_t offset);
    void seekEnd();
    // Reads up to out.size() bytes; returns how many were read (0 at end of file).
    size_t read(std::span<uint8_t> out);
    // Reads exactly out.size() bytes or raises error 62 (input past end of file).
    void readExact(std::span<uint8_t> out);
    void write(std::span<const uint8_t> data);
    void flush();
    void truncate(int64_t length);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // The open file's descriptor (for locks); error 52 once closed.
    int descriptor() const;

private:
    // C streams need a flush or a seek between a write and a read that follows it, and the
    // other way round; the last direction tells which is due.
    enum class Direction { None, Reading, Writing };

    void open(Mode mode);
    std::FILE* checkedFile() const;
    void turnTo(Direction direction);
    [[noreturn]] void raise(int errnum) const;

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    Mode mode_ = Mode::Read;
    Direction direction_ = Direction::None;
};

// A fresh, exclusively created temporary file in the given platform folder (or the system's
// temporary folder when empty), deleted by the destructor unless released.
class TempFile {
public:
    explicit TempFile(const std::string& platformFolder = {}, const std::string& prefix = "fw");
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();
    const std::filesystem::path& path() const { return path_; }
    // Keeps the file: the destructor leaves it in place. Returns its path.
    std::filesystem::path release();

private:
    std::filesystem::path path_;
};

} // namespace win
