#pragma once
// Reads a text file one record at a time through a large buffer. A record is a line ending in LF
// or CR LF (the terminator is not part of it); a last line without a terminator is still a
// record; a lone CR inside a line is ordinary text. Offsets are exact byte offsets in the file,
// so a record's position can be handed back to seek() later.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace parser {

class LineReader {
public:
    static constexpr size_t DEFAULT_BUFFER = size_t{1} << 20;

    explicit LineReader(size_t bufferSize = DEFAULT_BUFFER);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens an existing file for reading (never creates one; folders are refused).
    bool open(const std::filesystem::path& path);
    // False when nothing was open or the system reported a failure; the reader is closed either
    // way.
    bool close();
    bool isOpen() const { return fd_ >= 0; }

    // Reads the next record into `line`. False at end of file; a read error counts as end of file.
    bool readLine(std::string& line);

    // Byte offset at which the next read begins.
    int64_t tell() const { return bufferOffset_ + static_cast<int64_t>(begin_); }
    // Moves to a byte offset; false when the file cannot be positioned there.
    bool seek(int64_t offset);
    // Length of the open file in bytes, or -1.
    int64_t length() const;

private:
    // Loads the next block after the buffered bytes; false at end of file or on error.
    bool refill();

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_; // allocated by the first open

    size_t capacity_;
    size_t begin_ = 0;         // first unread byte in buffer_
    size_t end_ = 0;           // one past the last valid byte in buffer_
    int64_t bufferOffset_ = 0; // file offset of buffer_[0]
    bool ended_ = false;       // end of file or a read error was seen
};

} // namespace parser
