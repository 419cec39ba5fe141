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
// Matches compare and literals are copied up to 16 bytes past the last valid byte.
constexpr size_t kSlack = 16;
constexpr size_t kOutputBytes = size_t{64} << 10;
} // namespace

FastCompressor::FastCompressor(EngineHost& host, ByteSource& source, int64_t sourceLength,
                               ByteSink& target)
    : host_(host), source_(source), target_(target), sourceLength_(sourceLength),
      history_(kHistoryBytes + kSlack), output_(kOutputBytes + kMaxLiteralRun + kSlack),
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
            const int64_t keepFrom = windowStart_ & ~(MatchIndex::kSlots - 1);
            std::memmove(history_.data(), history_.data() + (keepFrom - historyBase_),
                         static_cast<size_t>(readEnd_ - keepFrom));
            historyBase_ = keepFrom;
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

namespace {

// One scan with the run's state in locals, so that it lives in registers: positions are
// relative to the history's base, which does not move while a scan runs.
struct Scan {
    const uint8_t* h;
    MatchIndex& index;
    int64_t level;
    int64_t taken;
    int64_t pos;
    int64_t end;
    int64_t windowStart;
    uint8_t* out;
    size_t outLength;

    uint32_t groupAt(int64_t p) const {
        uint32_t group;
        std::memcpy(&group, h + p, sizeof group);
        return group;
    }

    // The window keeps the last Level bytes: positions it leaves drop out of the index.
    void slideWindow() {
        const int64_t start = std::max(windowStart, end - level);
        for (; windowStart < start; ++windowStart) {
            index.evict(windowStart);
        }
    }

    void appendLiteral() {
        ++end;
        if (end >= kMinMatch) {
            index.insert(end - kMinMatch, groupAt(end - kMinMatch));
        }
        slideWindow();
    }

    void appendMatch(int length) {
        int64_t p = std::max<int64_t>(end - (kMinMatch - 1), 0);
        end += length;
        for (; p <= end - kMinMatch; ++p) {
            index.insert(p, groupAt(p));
        }
        pos = end;
        slideWindow();
    }

    int64_t findFirst(uint32_t group) const {
        int64_t p = index.head(group, end);
        while (p != MatchIndex::kNone && groupAt(p) != group) {
            p = index.next(p, end);
        }
        return p;
    }

    int matchLength(int64_t candidate, int64_t cap) const {
        const uint8_t* a = h + candidate;
        const uint8_t* b = h + pos;
        int n = 0;
        if constexpr (std::endian::native == std::endian::little) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a, sizeof x);
            std::memcpy(&y, b, sizeof y);
            if (x != y) {
                return std::min(static_cast<int>(std::countr_zero(x ^ y) / 8),
                                static_cast<int>(cap));
            }
            n = 8;
        }
        while (n < cap && a[n] == b[n]) {
            ++n;
        }
        return std::min(n, static_cast<int>(cap));
    }

    // Literal runs are short: copied in 16-byte steps into the output's slack rather than by a
    // general copy, whose set-up costs more than the copy itself.
    void emitLiterals(int64_t count) {
        out[outLength++] = literalControl(static_cast<int>(count));
        uint8_t* to = out + outLength;
        const uint8_t* from = h + pos;
        for (int64_t k = 0; k < count; k += 16) {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, from + k, 8);
            std::memcpy(&b, from + k + 8, 8);
            std::memcpy(to + k, &a, 8);
            std::memcpy(to + k + 8, &b, 8);
        }
        outLength += static_cast<size_t>(count);
        pos += count;
    }

    // The longest match up to the limit, and the leftmost among the longest: later candidates
    // replace the best only when they are strictly longer, and the walk stops once no later
    // candidate can be (it reaches the limit, or the candidates lie too close to the window's
    // end).
    void encodeMatch(int64_t first) {
        const int64_t maxLength = std::min<int64_t>({kMaxMatch, taken - pos, end - windowStart});
        int64_t position = first;
        int length = matchLength(first, std::min(maxLength, end - first));
        for (uint16_t slot = index.nextSlot(MatchIndex::slotOfPosition(first));
             slot != MatchIndex::kNoSlot && length < maxLength; slot = index.nextSlot(slot)) {
            const int64_t c = MatchIndex::positionOfSlot(slot, end);
            const int64_t cap = std::min(maxLength, end - c);
            if (cap <= length) {
                break;
            }
            if (h[c + length] != h[pos + length]) {
                continue;
            }
            const int n = matchLength(c, cap);
            if (n > length) {
                length = n;
                position = c;
            }
        }
        const int distance = static_cast<int>(end - position);
        out[outLength++] = matchFirst(length, distance);
        out[outLength++] = matchSecond(distance);
        appendMatch(length);
    }

    // At most 128 positions, as in the plain compressor: each literal joins the window before
    // the next position is looked up.
    void encodeOne() {
        const int64_t available = taken - pos;
        const int64_t scanEnd = std::min<int64_t>(available, kMaxLiteralRun);
        const int64_t searchEnd = available - (kMinMatch - 1);
        int64_t i = 1;
        for (; i <= scanEnd; ++i) {
            if (i <= searchEnd) {
                const int64_t first = findFirst(groupAt(end));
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
};

} // namespace

void FastCompressor::encodeOne() {
    const int64_t base = historyBase_;
    Scan scan{history_.data(),     *index_,        level_,
              taken_ - base,       pos_ - base,    end_ - base,
              windowStart_ - base, output_.data(), outputLength_};
    scan.encodeOne();
    pos_ = scan.pos + base;
    end_ = scan.end + base;
    windowStart_ = scan.windowStart + base;
    outputLength_ = scan.outLength;
    if (outputLength_ >= kOutputBytes) {
        flushOutput();
    }
}

void FastCompressor::flushOutput() {
    if (outputLength_ > 0) {
        target_.write(std::span(output_.data(), outputLength_));
        outputLength_ = 0;
    }
}

} // namespace archive
