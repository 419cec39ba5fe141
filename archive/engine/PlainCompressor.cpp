/*
 * Encodes a source as literal runs and short back-references, always taking the leftmost
 * occurrence in a window of recent bytes. run() alternates between topping up the input buffer and
 * encoding one scan from its front. Scanned bytes enter the window at once but leave the input
 * only after their token is emitted, and tokens collect in an output buffer that is written in
 * blocks of the level's size. A stop request is thrown from wherever it is noticed and becomes the
 * run's outcome; blocks written before that stay in the target.
 */
#include "archive/engine/PlainCompressor.h"

#include "archive/engine/StreamFormat.h"

#include <algorithm>
#include <cstring>

namespace archive {

using namespace stream;

PlainCompressor::PlainCompressor(EngineHost& host, ByteSource& source, int64_t sourceLength,
                                 ByteSink& target)
    : host_(host), source_(source), target_(target), sourceLength_(sourceLength) {}

RunOutcome PlainCompressor::run() {
    try {
        for (;;) {
            refill();
            if (input_.empty()) {
                break;
            }
            encodeOne();
        }
    } catch (const Abandoned&) {
        return RunOutcome::Abandoned;
    }
    // The last block is usually shorter than the level; an empty source writes nothing at all.
    if (!output_.empty()) {
        target_.write(output_);
    }
    return RunOutcome::Completed;
}

void PlainCompressor::testStop() {
    if (host_.stopRequested()) {
        throw Abandoned{};
    }
}

void PlainCompressor::refill() {
    // With a source length of 0 the body is skipped, so percentOf is not asked to divide by zero.
    while (readCount_ < sourceLength_ && input_.size() <= kRefillThreshold) {
        testStop();
        const int64_t chunk = std::min<int64_t>(host_.level(), sourceLength_ - readCount_);
        const size_t old = input_.size();
        input_.resize(old + static_cast<size_t>(chunk));
        readExact(source_, std::span(input_).subspan(old));
        readCount_ += chunk;
        host_.yield();
        host_.compressProgress(percentOf(readCount_, sourceLength_));
    }
}

// One scan of at most 128 positions; each literal joins the window before the next position
// is searched. The scan ends in a literal run or in literals followed by a match.
void PlainCompressor::encodeOne() {
    size_t i = 1;
    while (i <= input_.size() && i < kMaxLiteralRun + 1) {
        size_t position = 0;
        // Here i is 1-based, and a group must lie wholly in the buffer even when the source has
        // more. With 129 bytes buffered, i = 126 is the last position searched and the rest become
        // literals, so the refill sizes shape the stream.
        if (i + 3 <= input_.size() && findInWindow(&input_[i - 1], kMinMatch, position)) {
            encodeMatch(i - 1);
            return;
        }
        updateWindow(&input_[i - 1], 1);
        ++i;
    }
    // run() calls this only with input present, so the count is 1 to 128 and fits the control
    // byte.
    emitLiterals(i - 1);
    testStop();
    dropInput(i - 1);
}

void PlainCompressor::encodeMatch(size_t literals) {
    if (literals > 0) {
        emitLiterals(literals);
        dropInput(literals);
    }
    size_t position = 0;
    // The window has not changed since encodeOne found this group, so the search succeeds again;
    // it is repeated to get the position, now with the match at the front of the input.
    findInWindow(input_.data(), kMinMatch, position);
    size_t length = kMinMatch;
    // A match lies entirely inside the window and never runs on into the bytes being encoded,
    // hence the limit by window size.
    const size_t maxLength =
        std::min({static_cast<size_t>(kMaxMatch), input_.size(), window_.size()});
    for (size_t n = kMinMatch + 1; n <= maxLength; ++n) {
        size_t found = 0;
        // If n bytes do not occur, no longer string can, so the first failure ends the search. A
        // longer match may sit further right than the shorter one, so the position is taken anew.
        if (!findInWindow(input_.data(), n, found)) {
            break;
        }
        position = found;
        length = n;
    }
    // Positions are 0-based here: distance = window length + 1 - (position + 1).
    const int distance = static_cast<int>(window_.size() - position);
    // With a window of 300 bytes, position 40 and length 6, the distance is 260 and the bytes are
    // 128 + 2 * 16 + 1 = 161 and 4.
    const uint8_t token[2] = {matchFirst(static_cast<int>(length), distance),
                              matchSecond(distance)};
    emit(token, 2);
    // Must come before dropInput, which removes the bytes it copies.
    updateWindow(input_.data(), length);
    dropInput(length);
    if (!input_.empty()) {
        testStop();
    }
}

bool PlainCompressor::findInWindow(const uint8_t* bytes, size_t length, size_t& position) const {
    if (length > window_.size()) {
        return false;
    }
    for (size_t p = 0; p + length <= window_.size(); ++p) {
        if (std::memcmp(&window_[p], bytes, length) == 0) {
            position = p;
            return true;
        }
    }
    return false;
}

void PlainCompressor::updateWindow(const uint8_t* text, size_t length) {
    testStop();
    const size_t level = static_cast<size_t>(host_.level());
    if (window_.size() + length > level) {
        // Keeps just enough of the newest bytes to end at the level: at level 256, a window of 254
        // and 5 new bytes, 251 stay and 3 go.
        window_.erase(window_.begin(), window_.end() - static_cast<ptrdiff_t>(level - length));
    }
    window_.insert(window_.end(), text, text + length);
}

void PlainCompressor::emit(const uint8_t* token, size_t length) {
    output_.insert(output_.end(), token, token + length);
    const size_t level = static_cast<size_t>(host_.level());
    // A token has at most 129 bytes, less than kMinLevel, so one block per call is enough to bring
    // the buffer back below the level.
    if (output_.size() >= level) {
        testStop();
        target_.write(std::span(output_).first(level));
        output_.erase(output_.begin(), output_.begin() + static_cast<ptrdiff_t>(level));
    }
}

void PlainCompressor::emitLiterals(size_t count) {
    std::vector<uint8_t> token;
    token.reserve(count + 1);
    token.push_back(literalControl(static_cast<int>(count)));
    token.insert(token.end(), input_.begin(), input_.begin() + static_cast<ptrdiff_t>(count));
    emit(token.data(), token.size());
}

void PlainCompressor::dropInput(size_t count) {
    input_.erase(input_.begin(), input_.begin() + static_cast<ptrdiff_t>(count));
}

} // namespace archive
