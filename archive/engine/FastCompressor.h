#pragma once
// The compressor used by the control: the same stream as PlainCompressor, byte for byte, with
// the window's 4-byte groups indexed instead of scanned.

#include "archive/engine/ByteStreams.h"
#include "archive/engine/EngineHost.h"
#include "archive/engine/MatchIndex.h"

#include <cstdint>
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
    void flushOutput();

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

    // Source bytes [historyBase_, readEnd_) are held, read ahead in large blocks. The base stays
    // a multiple of the index's slot ring, so positions relative to it have the same slots.
    std::vector<uint8_t> history_;
    int64_t historyBase_ = 0;
    int64_t readEnd_ = 0;

    std::vector<uint8_t> output_;
    size_t outputLength_ = 0;
    std::unique_ptr<MatchIndex> index_;
};

} // namespace archive
