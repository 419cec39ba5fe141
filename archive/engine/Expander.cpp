// Abandon points. The stream's definition tests StopOperation at every refill, before cutting a
// literal run or a match's second byte off the input, and at every window update; it reads
// Level at every chunk and window update. The host runs code of its own only during the yield
// and the progress report that follow each output block, and a window update always comes right
// after those, so this engine reads Level and tests StopOperation once after them. A run stops
// at the same block, with the same window sizes, as one that tests at every defined point.

#include "archive/engine/Expander.h"

#include "archive/engine/StreamFormat.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cstring>

namespace archive {

using namespace stream;

namespace {
constexpr size_t kInputBytes = size_t{64} << 10;
constexpr size_t kOutputBytes = size_t{256} << 10;
// Kept in front of new output when the buffer is moved down: more than the largest window.
constexpr size_t kKeep = 4096;
// Room past the ends of both buffers for copies in 16-byte steps.
constexpr size_t kSlack = 32;
} // namespace

Expander::Expander(EngineHost& host, ByteSource& source, int64_t streamLength, ByteSink& target)
    : host_(host), source_(source), target_(target), streamLength_(streamLength),
      input_(kInputBytes + kSlack), out_(kOutputBytes + kSlack) {}

RunOutcome Expander::run() {
    if (streamLength_ > 0 && host_.stopRequested()) {
        return RunOutcome::Abandoned;
    }
    level_ = host_.level();
    if (!expandAll()) {
        return RunOutcome::Abandoned;
    }
    flushOutput();
    return RunOutcome::Completed;
}

namespace {

// Copies 16 bytes through registers: the source may end inside the destination, as long as the
// bytes that matter lie before it. Both buffers carry slack for the bytes past the end.
[[gnu::always_inline]] inline void copy16(uint8_t* to, const uint8_t* from) {
    uint64_t a;
    uint64_t b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + 8, &b, 8);
}

// 16 bytes from `first` to `to` and 16 from `second` to `to + 16`, all read before any is
// written.
[[gnu::always_inline]] inline void copyTwice16(uint8_t* to, const uint8_t* first,
                                               const uint8_t* second) {
    uint64_t a[4];
    std::memcpy(a, first, 16);
    std::memcpy(a + 2, second, 16);
    std::memcpy(to, a, 32);
}

} // namespace

[[gnu::always_inline]] inline void Expander::refill() {
    while (taken_ < streamLength_ && taken_ - consumed_ <= kRefillThreshold) {
        taken_ += std::min<int64_t>(level_, streamLength_ - taken_);
    }
}

// Outputs the bytes just placed after outEnd_, then updates the window with them.
[[gnu::always_inline]] inline bool Expander::output(int64_t length) {
    outEnd_ += length;
    pendingBlock_ += length;
    if (pendingBlock_ > level_) {
        return endBlock();
    }
    windowStart_ = std::max(windowStart_, outEnd_ - level_);
    return true;
}

// A block of Level bytes leaves the output buffer: the host's turn, then the window update with
// the Level the host may have changed.
bool Expander::endBlock() {
    pendingBlock_ -= level_;
    host_.yield();
    host_.expandProgress(percentOf(taken_, streamLength_));
    level_ = host_.level();
    if (host_.stopRequested()) {
        return false;
    }
    windowStart_ = std::max(windowStart_, outEnd_ - level_);
    return true;
}

// Tokens that lie far from every point where the careful loop below does anything besides
// decoding and refilling: the bytes are read already, the output has room and a literal run is
// not cut short by the end of the input the refills took. There the run's state stays in locals:
// the byte stores would otherwise make the compiler reload every member after each token. A
// refill only moves taken_ forward, so it is done here too, at the token's start as the careful
// loop does it. Returns true when the last token decoded ended an output block; its window update
// is then left to endBlock.
//
// Literal runs and matches go through one path (a copy of 16 bytes from a chosen source, more
// only for long literal runs): which kind comes next is hard to predict, and a branch on it costs
// more than the few selects.
bool Expander::expandFast() {
    constexpr int64_t kTokenIn = 1 + kMaxLiteralRun;
    const uint8_t* in = input_.data();
    uint8_t* out = out_.data();
    const int64_t base = inputBase_;
    const int64_t readLimit = readEnd_ - kTokenIn - base;
    const int64_t level = level_;
    const int64_t length = streamLength_;
    int64_t taken = taken_;
    int64_t ci = consumed_ - base;
    int64_t oi = outEnd_ - outputBase_;
    const int64_t windowAtEntry = windowStart_ - outputBase_;
    // Output ends an output block once it passes blockEnd; the buffer's room ends at roomEnd.
    const int64_t blockStart = oi - pendingBlock_;
    const int64_t blockEnd = blockStart + level;
    const int64_t roomEnd = static_cast<int64_t>(kOutputBytes) - kMaxLiteralRun;
    const int64_t stop = std::min(blockEnd, roomEnd);
    // A second refill after the control byte must take nothing: more than the refill threshold
    // is left after it.
    auto inLimitFor = [&](int64_t t) {
        return std::min(readLimit, t - base - (kRefillThreshold + 2));
    };
    int64_t inLimit = inLimitFor(taken);
    bool blockEnded = false;
    int64_t lastLength = 0;
    if (oi <= roomEnd) {
        for (;;) {
            if (ci > inLimit) [[unlikely]] {
                while (taken < length && taken - (ci + base) <= kRefillThreshold) {
                    taken += std::min<int64_t>(level, length - taken);
                }
                inLimit = inLimitFor(taken);
                if (ci > inLimit) {
                    break;
                }
            }
            const uint8_t c = in[ci];
            const bool isMatch = c >= 128;
            const int64_t distance = (c & 15) * 256 + in[ci + 1];
            // The window is [max(windowAtEntry, oi - level), oi).
            if (isMatch && distance > std::min(oi - windowAtEntry, level)) [[unlikely]] {
                throw win::RuntimeError(win::err::InvalidArgument);
            }
            const int64_t n =
                isMatch ? std::min<int64_t>(kMinMatch + ((c >> 4) & 7), distance) : c + 1;
            const uint8_t* from = isMatch ? out + (oi - distance) : in + ci + 1;
            // Output past the token's length is scratch that later tokens overwrite. A match
            // fills it with its first 16 bytes again rather than reading further on, where the
            // stores of the tokens just decoded may still be on their way.
            copyTwice16(out + oi, from, isMatch ? from : from + 16);
            if (n > 32) [[unlikely]] {
                for (int64_t k = 32; k < n; k += 16) {
                    copy16(out + oi + k, from + k);
                }
            }
            ci += isMatch ? 2 : 1 + n;
            oi += n;
            if (oi > stop) [[unlikely]] {
                blockEnded = oi > blockEnd;
                lastLength = n;
                break;
            }
        }
    }
    taken_ = taken;
    consumed_ = ci + base;
    outEnd_ = oi + outputBase_;
    // The window covers all output made here, except the token that ended a block: endBlock
    // updates the window for that one, with the Level then in force.
    const int64_t windowEnd = blockEnded ? oi - lastLength : oi;
    windowStart_ = std::max(windowAtEntry, windowEnd - level) + outputBase_;
    pendingBlock_ = oi - blockStart;
    return blockEnded;
}

bool Expander::expandAll() {
    for (;;) {
        if (expandFast()) {
            if (!endBlock()) {
                return false;
            }
            continue;
        }
        refill();
        if (consumed_ == taken_) {
            return true;
        }
        // A token needs at most 129 stream bytes and gives at most 128 output bytes.
        readThrough(std::min(taken_, consumed_ + 1 + kMaxLiteralRun));
        makeRoom(kMaxLiteralRun);
        const uint8_t c = input_[static_cast<size_t>(consumed_++ - inputBase_)];
        int64_t n = 0;
        if (c < 128) {
            refill();
            n = std::min<int64_t>(c + 1, taken_ - consumed_);
            readThrough(consumed_ + n);
            uint8_t* to = &out_[static_cast<size_t>(outEnd_ - outputBase_)];
            const uint8_t* from = &input_[static_cast<size_t>(consumed_ - inputBase_)];
            for (int64_t k = 0; k < n; k += 16) {
                copy16(to + k, from + k);
            }
            consumed_ += n;
        } else {
            refill();
            if (consumed_ == taken_) {
                throw win::RuntimeError(win::err::InvalidArgument);
            }
            readThrough(consumed_ + 1);
            const int distance =
                (c & 15) * 256 + input_[static_cast<size_t>(consumed_++ - inputBase_)];
            // The copy starts `distance` bytes before the window's end and stops there, so it
            // never reads bytes it produces itself; a distance of 0 copies nothing.
            if (distance > outEnd_ - windowStart_) {
                throw win::RuntimeError(win::err::InvalidArgument);
            }
            n = std::min(kMinMatch + ((c >> 4) & 7), distance);
            uint8_t* to = &out_[static_cast<size_t>(outEnd_ - outputBase_)];
            copy16(to, to - distance);
        }
        if (!output(n)) {
            return false;
        }
    }
}

void Expander::readThrough(int64_t end) {
    if (end <= readEnd_) {
        return;
    }
    while (readEnd_ < end) {
        const size_t keep = static_cast<size_t>(readEnd_ - consumed_);
        std::memmove(input_.data(), &input_[static_cast<size_t>(consumed_ - inputBase_)], keep);
        inputBase_ = consumed_;
        const size_t want = static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(kInputBytes - keep), streamLength_ - readEnd_));
        const size_t got = source_.read(std::span(input_.data() + keep, want));
        if (got == 0) {
            throw win::RuntimeError(win::err::InputPastEnd);
        }
        readEnd_ += static_cast<int64_t>(got);
    }
}

// Makes room for `length` more output bytes, writing out what is done and keeping the window.
void Expander::makeRoom(size_t length) {
    if (static_cast<size_t>(outEnd_ - outputBase_) + length <= kOutputBytes) {
        return;
    }
    flushOutput();
    const int64_t keepFrom = std::max(outputBase_, outEnd_ - static_cast<int64_t>(kKeep));
    std::memmove(out_.data(), &out_[static_cast<size_t>(keepFrom - outputBase_)],
                 static_cast<size_t>(outEnd_ - keepFrom));
    outputBase_ = keepFrom;
}

void Expander::flushOutput() {
    if (outEnd_ > written_) {
        target_.write(std::span(&out_[static_cast<size_t>(written_ - outputBase_)],
                                static_cast<size_t>(outEnd_ - written_)));
        written_ = outEnd_;
    }
}

} // namespace archive
