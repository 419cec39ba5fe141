#pragma once
// The compressor used by the control: the same stream as PlainCompressor, byte for byte, with
// the window's 4-byte groups indexed instead of scanned.

#include "archive/engine/ByteStreams.h"
#include "archive/engine/EngineHost.h"
#include "archive/engine/MatchIndex.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace archive {

class FastCompressor {
public:
    FastCompressor(EngineHost& host, ByteSource& source, int64_t sourceLength, ByteSink& target);
    RunOutcome run();

private:
    bool refill();
    void readThrough(int64_t end);
    void encodeOne();
    void encodeMatch(int64_t first);
    int64_t findFirst(uint32_t group) const;
    int matchLength(int64_t candidate, int64_t cap) const;
    void appendLiteral();
    void appendMatch(int length);
    void slideWindow();
    void emitLiterals(int64_t count);
    void emitMatch(int length, int distance);
    void flushOutput();

    const uint8_t* at(int64_t position) const {
        return history_.data() + (position - historyBase_);
    }
    uint32_t groupAt(int64_t position) const {
        uint32_t group;
        std::memcpy(&group, at(position), sizeof group);
        return group;
    }

    EngineHost& host_;
    ByteSource& source_;
    ByteSink& target_;
    int64_t sourceLength_;
    int level_ = 0;

    // Positions count source bytes from the start of the run. The input buffer of the stream's
    // definition is [pos_, taken_): taken_ advances by whole chunks as the refills take them,
    // whatever was read from the source ahead of that. The window is [windowStart_, end_).
    int64_t taken_ = 0;
    int64_t pos_ = 0;
    int64_t end_ = 0;
    int64_t windowStart_ = 0;

    // Source bytes [historyBase_, readEnd_) are held, read ahead in large blocks.
    std::vector<uint8_t> history_;
    int64_t historyBase_ = 0;
    int64_t readEnd_ = 0;

    std::vector<uint8_t> output_;
    size_t outputLength_ = 0;
    std::unique_ptr<MatchIndex> index_;
};

} // namespace archive
