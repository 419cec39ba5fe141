#pragma once
// Reads a text file one record at a time through a large buffer. A record is a line ending in LF
// or CR LF (the terminator is not part of it); a last line without a terminator is still a
// record; a lone CR inside a line is ordinary text. Offsets are exact byte offsets in the file,
// so a record's position can be handed back to seek() later.
//
// Records are handed out as views into the reader's buffers rather than copied. There are two
// buffers, and a refill always fills the one the last record does not lie in, so the last record
// stays readable until a later read succeeds: a read that meets the end of the file, a seek or a
// close leaves it as it was. A line longer than half a buffer makes that buffer grow.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace parser {

class LineReader {
public:
    static constexpr size_t kDefaultBuffer = size_t{1} << 20;
    // Readable bytes after a buffer's data, so a view's end may be read without a bounds test.
    static constexpr size_t kPadding = 64;

    explicit LineReader(size_t bufferSize = kDefaultBuffer);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens an existing file for reading (never creates one; folders are refused).
    bool open(const std::filesystem::path& path);
    // False when nothing was open or the system reported a failure; the reader is closed either
    // way.
    bool close();
    bool isOpen() const { return fd_ >= 0; }

    // Points `line` at the next record; at least kPadding bytes after its end can be read. False
    // at end of file (a read error counts as end of file), and `line` is then left alone.
    bool readLine(std::string_view& line);

    // Byte offset at which the next read begins.
    int64_t tell() const { return bufferOffset_ + static_cast<int64_t>(begin_); }
    // Moves to a byte offset; false when the file cannot be positioned there.
    bool seek(int64_t offset);
    // Length of the open file in bytes, or -1.
    int64_t length() const;

private:
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        size_t capacity = 0;
    };
    // Moves the unread bytes to the front of the other buffer and reads after them; false at end
    // of file or on error, with nothing but that other buffer changed.
    bool refill();
    // Lists the line feeds of the next stretch of the current buffer not yet looked at.
    void listLineEnds();
    char* data() { return buffers_[current_].bytes.get(); }

    // Line feeds are found a stretch at a time, 64 bytes per step, into a list of positions that
    // readLine() then takes in order: no search per line, and no branch on a line's length.
    static constexpr size_t kLfStretch = 4096;
    std::unique_ptr<size_t[]> lineEnds_; // kLfStretch entries and a few spare
    size_t nextEnd_ = 0;                 // next entry of lineEnds_ to take
    size_t endCount_ = 0;                // entries listed
    size_t listed_ = 0;                  // bytes of the current buffer looked at for line feeds

    int fd_ = -1;
    Buffer buffers_[2]; // allocated by the first open
    size_t current_ = 0;

    size_t capacity_;
    size_t begin_ = 0;         // first unread byte in the current buffer
    size_t end_ = 0;           // one past the last valid byte in the current buffer
    int64_t bufferOffset_ = 0; // file offset of the current buffer's first byte
    bool ended_ = false;       // end of file or a read error was seen
};

} // namespace parser
