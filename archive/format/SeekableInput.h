/*
 * Lets archive code read from any offset without knowing where the bytes live. Callers seek, then
 * read through the ByteSource interface. FileInput forwards each call to the file, so it shares
 * that file's position with other users of it, while MemoryInput keeps a position of its own.
 */
#pragma once
// Random-access input for the archive reader: a platform file, or bytes in memory (tests and
// fuzz targets).

#include "archive/engine/ByteStreams.h"
#include "platform/kernel/Files.h"

#include <cstdint>
#include <span>

namespace archive {

class SeekableInput : public ByteSource {
public:
    virtual int64_t length() const = 0;
    virtual int64_t tell() const = 0;
    virtual void seek(int64_t offset) = 0;
};

class FileInput : public SeekableInput {
public:
    explicit FileInput(win::File& file) : file_(file) {}
    int64_t length() const override { return file_.length(); }
    int64_t tell() const override { return file_.tell(); }
    void seek(int64_t offset) override { file_.seek(offset); }
    size_t read(std::span<uint8_t> out) override { return file_.read(out); }

private:
    // Not owned: the file must stay alive as long as this input.
    win::File& file_;
};

class MemoryInput : public SeekableInput {
public:
    explicit MemoryInput(std::span<const uint8_t> data) : data_(data) {}
    int64_t length() const override { return static_cast<int64_t>(data_.size()); }
    int64_t tell() const override { return position_; }
    void seek(int64_t offset) override { position_ = offset; }
    size_t read(std::span<uint8_t> out) override;

private:
    // A view, not a copy, so the caller keeps the bytes alive.
    std::span<const uint8_t> data_;
    int64_t position_ = 0;
};

} // namespace archive
