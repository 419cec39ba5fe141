#pragma once
// The compressor exactly as the stream was first defined: the window is searched byte by byte
// for every candidate position and length. It is slow (thousands of cycles per byte at the
// largest levels) and kept as the oracle that the fast compressor is checked against.

#include "archive/engine/ByteStreams.h"
#include "archive/engine/EngineHost.h"

#include <cstdint>
#include <vector>

namespace archive {

class PlainCompressor {
public:
    PlainCompressor(EngineHost& host, ByteSource& source, int64_t sourceLength, ByteSink& target);
    RunOutcome run();

private:
    struct Abandoned {};

    void testStop();
    void refill();
    void encodeOne();
    void encodeMatch(size_t literals);
    bool findInWindow(const uint8_t* bytes, size_t length, size_t& position) const;
    void updateWindow(const uint8_t* text, size_t length);
    void emit(const uint8_t* token, size_t length);
    void emitLiterals(size_t count);
    void dropInput(size_t count);

    EngineHost& host_;
    ByteSource& source_;
    ByteSink& target_;
    int64_t sourceLength_;
    int64_t readCount_ = 0;
    std::vector<uint8_t> input_;
    std::vector<uint8_t> window_;
    std::vector<uint8_t> output_;
};

} // namespace archive
