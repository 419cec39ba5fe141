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
} // namespace

Expander::Expander(EngineHost& host, ByteSource& source, int64_t streamLength, ByteSink& target)
    : host_(host), source_(source), target_(target), streamLength_(streamLength),
      input_(kInputBytes), out_(kOutputBytes) {}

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

bool Expander::expandAll() {
    for (;;) {
        refill();
        if (consumed_ == taken_) {
            return true;
        }
        const uint8_t c = takeByte();
        if (c < 128) {
            refill();
            if (!copyLiterals(c + 1)) {
                return false;
            }
            continue;
        }
        const int length = kMinMatch + ((c >> 4) & 7);
        refill();
        if (consumed_ == taken_) {
            throw win::RuntimeError(win::err::InvalidArgument);
        }
        const int distance = (c & 15) * 256 + takeByte();
        if (!copyMatch(length, distance)) {
            return false;
        }
    }
}

void Expander::refill() {
    while (taken_ < streamLength_ && taken_ - consumed_ <= kRefillThreshold) {
        taken_ += std::min<int64_t>(level_, streamLength_ - taken_);
    }
}

uint8_t Expander::takeByte() {
    readThrough(consumed_ + 1);
    return input_[static_cast<size_t>(consumed_++ - inputBase_)];
}

// A run cut short by the end of the stream gives the bytes that are there.
bool Expander::copyLiterals(int count) {
    const int64_t n = std::min<int64_t>(count, taken_ - consumed_);
    readThrough(consumed_ + n);
    makeRoom(static_cast<size_t>(n));
    std::memcpy(&out_[static_cast<size_t>(outEnd_ - outputBase_)],
                &input_[static_cast<size_t>(consumed_ - inputBase_)], static_cast<size_t>(n));
    consumed_ += n;
    return output(n);
}

// The copy starts `distance` bytes before the window's end and stops there, so it never reads
// bytes it produces itself; a distance of 0 copies nothing.
bool Expander::copyMatch(int length, int distance) {
    if (distance > outEnd_ - windowStart_) {
        throw win::RuntimeError(win::err::InvalidArgument);
    }
    const int n = std::min(length, distance);
    makeRoom(static_cast<size_t>(n));
    uint8_t* to = &out_[static_cast<size_t>(outEnd_ - outputBase_)];
    std::memcpy(to, to - distance, static_cast<size_t>(n));
    return output(n);
}

// Outputs the bytes just placed after outEnd_, then updates the window with them.
bool Expander::output(int64_t length) {
    outEnd_ += length;
    pendingBlock_ += length;
    if (pendingBlock_ > level_) {
        pendingBlock_ -= level_;
        host_.yield();
        host_.expandProgress(percentOf(taken_, streamLength_));
        level_ = host_.level();
        if (host_.stopRequested()) {
            return false;
        }
    }
    windowStart_ = std::max(windowStart_, outEnd_ - level_);
    return true;
}

void Expander::readThrough(int64_t end) {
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
