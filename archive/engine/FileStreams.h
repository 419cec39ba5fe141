#pragma once
// Engine streams over platform files.

#include "archive/engine/ByteStreams.h"
#include "platform/kernel/Files.h"

namespace archive {

class FileSource : public ByteSource {
public:
    explicit FileSource(win::File& file) : file_(file) {}
    size_t read(std::span<uint8_t> out) override { return file_.read(out); }

private:
    win::File& file_;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(win::File& file) : file_(file) {}
    void write(std::span<const uint8_t> data) override { file_.write(data); }

private:
    win::File& file_;
};

// Copies exactly `length` bytes from one stream to another in fixed blocks (62 when the source
// ends sooner).
void copyBytes(ByteSource& from, ByteSink& to, int64_t length);

} // namespace archive
