#pragma once
// The byte streams an engine run reads and writes: files in the control, memory in tests, fuzz
// targets and benchmarks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace archive {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to out.size() bytes; returns how many (0 only at the end).
    virtual size_t read(std::span<uint8_t> out) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::span<const uint8_t> data) = 0;
};

// Reads exactly out.size() bytes or raises the platform's "input past end of file" (62).
void readExact(ByteSource& source, std::span<uint8_t> out);

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const uint8_t> data) : data_(data) {}
    size_t read(std::span<uint8_t> out) override;

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

class MemorySink : public ByteSink {
public:
    void write(std::span<const uint8_t> data) override;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Counts what it is given and keeps nothing (benchmarks).
class CountingSink : public ByteSink {
public:
    void write(std::span<const uint8_t> data) override { count_ += data.size(); }
    uint64_t count() const { return count_; }

private:
    uint64_t count_ = 0;
};

} // namespace archive
