#pragma once
// Turns a compressed stream back into the bytes it was made from. The window is the last Level
// bytes output, Level being the one in force at extraction time: a stream made with a larger
// Level than the current one fails when it reaches further back.

#include "archive/engine/ByteStreams.h"
#include "archive/engine/EngineHost.h"

#include <cstdint>
#include <vector>

namespace archive {

class Expander {
public:
    Expander(EngineHost& host, ByteSource& source, int64_t streamLength, ByteSink& target);
    RunOutcome run();

private:
    bool expandAll();
    bool expandFast();
    void refill();
    bool output(int64_t length);
    bool endBlock();
    void readThrough(int64_t end);
    void makeRoom(size_t length);
    void flushOutput();

    EngineHost& host_;
    ByteSource& source_;
    ByteSink& target_;
    int64_t streamLength_;
    int level_ = 0;

    // The input buffer of the stream's definition is [consumed_, taken_) in stream bytes:
    // taken_ advances chunk by chunk as the refills take them. The bytes themselves are read
    // ahead in large blocks into input_, which holds [inputBase_, readEnd_).
    int64_t taken_ = 0;
    int64_t consumed_ = 0;
    std::vector<uint8_t> input_;
    int64_t inputBase_ = 0;
    int64_t readEnd_ = 0;

    // Output bytes [outputBase_, outEnd_) are held: the window [windowStart_, outEnd_) and what
    // is not yet written to the target (from written_ on).
    std::vector<uint8_t> out_;
    int64_t outputBase_ = 0;
    int64_t outEnd_ = 0;
    int64_t written_ = 0;
    int64_t windowStart_ = 0;
    // Bytes of the definition's output buffer: a block of Level bytes leaves it, with a yield
    // and a progress report, each time it holds more than Level.
    int64_t pendingBlock_ = 0;
};

} // namespace archive
