// Abandon points. The stream's definition tests StopOperation at every refill, every output
// block, every window update, after a literal run and after a match, and reads Level at every
// chunk, block and window update. Both can change only while the host runs code of its own:
// during the yield and the progress report that follow each input chunk. So this engine reads
// Level and tests StopOperation once right after those two calls, before it touches the input
// buffer or the window again; a run stops at the same chunk, and encodes the same bytes with
// the same window sizes, as a run that tests at every one of the defined points. The target is
// deleted by the caller on an abandoned run, so how much of it was written does not show.

#include "archive/engine/FastCompressor.h"

#include "archive/engine/StreamFormat.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace archive {

using namespace stream;

namespace {
// Read-ahead block; with the kept window and input buffer it bounds the memory of a run.
constexpr size_t kHistoryBytes = size_t{256} << 10;
// Matches compare 8 bytes at a time past the last valid byte.
constexpr size_t kSlack = 16;
constexpr size_t kOutputBytes = size_t{64} << 10;
} // namespace

FastCompressor::FastCompressor(EngineHost& host, ByteSource& source, int64_t sourceLength,
                               ByteSink& target)
    : host_(host), source_(source), target_(target), sourceLength_(sourceLength),
      history_(kHistoryBytes + kSlack), output_(kOutputBytes + kMaxLiteralRun + 8),
      index_(std::make_unique<MatchIndex>()) {}

RunOutcome FastCompressor::run() {
    if (sourceLength_ > 0 && host_.stopRequested()) {
        return RunOutcome::Abandoned;
    }
    level_ = host_.level();
    for (;;) {
        if (!refill()) {
            return RunOutcome::Abandoned;
        }
        if (pos_ == taken_) {
            break;
        }
        encodeOne();
    }
    flushOutput();
    return RunOutcome::Completed;
}

bool FastCompressor::refill() {
    while (taken_ < sourceLength_ && taken_ - pos_ <= kRefillThreshold) {
        const int64_t chunk = std::min<int64_t>(level_, sourceLength_ - taken_);
        readThrough(taken_ + chunk);
        taken_ += chunk;
        host_.yield();
        host_.compressProgress(percentOf(taken_, sourceLength_));
        level_ = host_.level();
        if (host_.stopRequested()) {
            return false;
        }
    }
    return true;
}

// Makes the source bytes up to `end` available, keeping the window and the input buffer.
void FastCompressor::readThrough(int64_t end) {
    while (readEnd_ < end) {
        if (readEnd_ - historyBase_ == static_cast<int64_t>(kHistoryBytes)) {
            const size_t keep = static_cast<size_t>(readEnd_ - windowStart_);
            std::memmove(history_.data(), at(windowStart_), keep);
            historyBase_ = windowStart_;
        }
        const size_t used = static_cast<size_t>(readEnd_ - historyBase_);
        const size_t want = static_cast<size_t>(std::min<int64_t>(
            static_cast<int64_t>(kHistoryBytes - used), sourceLength_ - readEnd_));
        const size_t got = source_.read(std::span(history_.data() + used, want));
        if (got == 0) {
            throw win::RuntimeError(win::err::InputPastEnd);
        }
        readEnd_ += static_cast<int64_t>(got);
    }
}

// The window keeps the last Level bytes: positions it leaves drop out of the index.
[[gnu::always_inline]] inline void FastCompressor::slideWindow() {
    const int64_t start = std::max(windowStart_, end_ - level_);
    for (; windowStart_ < start; ++windowStart_) {
        index_->evict(windowStart_);
    }
}
[[gnu::always_inline]] inline void FastCompressor::appendLiteral() {
    ++end_;
    if (end_ >= kMinMatch) {
        index_->insert(end_ - kMinMatch, groupAt(end_ - kMinMatch));
    }
    slideWindow();
}
[[gnu::always_inline]] inline void FastCompressor::appendMatch(int length) {
    int64_t p = std::max<int64_t>(end_ - (kMinMatch - 1), 0);
    end_ += length;
    for (; p <= end_ - kMinMatch; ++p) {
        index_->insert(p, groupAt(p));
    }
    pos_ = end_;
    slideWindow();
}
[[gnu::always_inline]] inline int64_t FastCompressor::findFirst(uint32_t group) const {
    int64_t p = index_->head(group, end_);
    while (p != MatchIndex::kNone && groupAt(p) != group) {
        p = index_->next(p, end_);
    }
    return p;
}
[[gnu::always_inline]] inline int FastCompressor::matchLength(int64_t candidate,
                                                              int64_t cap) const {
    const uint8_t* a = at(candidate);
    const uint8_t* b = at(pos_);
    int n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y) {
            return std::min(static_cast<int>(std::countr_zero(x ^ y) / 8), static_cast<int>(cap));
        }
        n = 8;
    }
    while (n < cap && a[n] == b[n]) {
        ++n;
    }
    return std::min(n, static_cast<int>(cap));
}
[[gnu::always_inline]] inline void FastCompressor::emitLiterals(int64_t count) {
    output_[outputLength_++] = literalControl(static_cast<int>(count));
    std::memcpy(&output_[outputLength_], at(pos_), static_cast<size_t>(count));
    outputLength_ += static_cast<size_t>(count);
    pos_ += count;
    if (outputLength_ >= kOutputBytes) {
        flushOutput();
    }
}
[[gnu::always_inline]] inline void FastCompressor::emitMatch(int length, int distance) {
    output_[outputLength_++] = matchFirst(length, distance);
    output_[outputLength_++] = matchSecond(distance);
    if (outputLength_ >= kOutputBytes) {
        flushOutput();
    }
}
// One scan of at most 128 positions, as in the plain compressor: each literal joins the window
// before the next position is looked up.
void FastCompressor::encodeOne() {
    const int64_t available = taken_ - pos_;
    const int64_t scanEnd = std::min<int64_t>(available, kMaxLiteralRun);
    const int64_t searchEnd = available - (kMinMatch - 1);
    int64_t i = 1;
    for (; i <= scanEnd; ++i) {
        if (i <= searchEnd) {
            const int64_t first = findFirst(groupAt(end_));
            if (first != MatchIndex::kNone) {
                if (i > 1) {
                    emitLiterals(i - 1);
                }
                encodeMatch(first);
                return;
            }
        }
        appendLiteral();
    }
    emitLiterals(i - 1);
}

// The longest match up to the limit, and the leftmost among the longest: later candidates
// replace the best only when they are strictly longer, and the walk stops once no later
// candidate can be (it reaches the limit, or the candidates lie too close to the window's end).
void FastCompressor::encodeMatch(int64_t first) {
    const int64_t maxLength = std::min<int64_t>({kMaxMatch, taken_ - pos_, end_ - windowStart_});
    int64_t position = first;
    int length = matchLength(first, std::min(maxLength, end_ - first));
    for (int64_t c = index_->next(first, end_); c != MatchIndex::kNone && length < maxLength;
         c = index_->next(c, end_)) {
        const int64_t cap = std::min(maxLength, end_ - c);
        if (cap <= length) {
            break;
        }
        if (at(c)[length] != at(pos_)[length]) {
            continue;
        }
        const int n = matchLength(c, cap);
        if (n > length) {
            length = n;
            position = c;
        }
    }
    emitMatch(length, static_cast<int>(end_ - position));
    appendMatch(length);
}

void FastCompressor::flushOutput() {
    if (outputLength_ > 0) {
        target_.write(std::span(output_.data(), outputLength_));
        outputLength_ = 0;
    }
}

} // namespace archive
