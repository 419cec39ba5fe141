/*
 * Runs the engines over in-memory bytes under a scripted host, and decodes the same stream format
 * a second time, slowly, for comparison. The engine wrappers share one template that builds a
 * source and a sink and returns the outcome with the bytes. The second decoder moves each token
 * through its byte containers in a fixed order: refill the input, decode against the window, then
 * output. The host's level and stop flag are read again at each step, because its script may
 * change them during a yield.
 */
#include "archive/tests/EngineTestSupport.h"

#include "archive/engine/Expander.h"
#include "archive/engine/FastCompressor.h"
#include "archive/engine/PlainCompressor.h"
#include "archive/engine/StreamFormat.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace archive::test {

void ScriptedHost::yield() {
    ++yields;
    // Sampled before the script runs, and latched: one busy yield keeps it set through later ones.
    busySeenInYield = busySeenInYield || busyNow;
    if (onYield) {
        onYield(*this, yields);
    }
}

template <class Engine> static RunResult runEngine(const Bytes& input, ScriptedHost& host) {
    MemorySource source(input);
    MemorySink sink;
    RunResult result;
    result.outcome = Engine(host, source, static_cast<int64_t>(input.size()), sink).run();
    result.bytes = sink.bytes();
    return result;
}

RunResult compressPlain(const Bytes& input, ScriptedHost& host) {
    return runEngine<PlainCompressor>(input, host);
}
RunResult compressFast(const Bytes& input, ScriptedHost& host) {
    return runEngine<FastCompressor>(input, host);
}
RunResult expand(const Bytes& stream, ScriptedHost& host) {
    return runEngine<Expander>(stream, host);
}

namespace {

// The extraction loop read word for word, with byte containers and StopOperation tested at
// each point the stream's definition names.
class ReferenceExpander {
public:
    ReferenceExpander(const Bytes& stream, ScriptedHost& host) : stream_(stream), host_(host) {}

    RunResult run() {
        RunResult result;
        result.outcome = loop() ? RunOutcome::Completed : RunOutcome::Abandoned;
        result.bytes = std::move(written_);
        if (result.outcome == RunOutcome::Completed) {
            // Pending bytes count only on completion. If a stop comes after 700 bytes were decoded
            // at level 512, only the 512 already written are returned.
            result.bytes.insert(result.bytes.end(), pending_.begin(), pending_.end());
        }
        return result;
    }

private:
    bool loop() {
        // An empty stream skips this test, so it completes even when a stop is set.
        if (!stream_.empty() && host_.stopRequested()) {
            return false;
        }
        for (;;) {
            if (!refill()) {
                return false;
            }
            if (buffer_.empty()) {
                return true;
            }
            if (host_.stopRequested()) {
                return false;
            }
            const uint8_t c = take();
            // Filling again after the control byte leaves at least 129 bytes unless the stream has
            // ended, so only the stream's end can cut a literal run short.
            if (!refill()) {
                return false;
            }
            Bytes text;
            if (c < 128) {
                // A control byte of 4 asks for five literals; if three bytes remain, those three
                // are the run and no error is raised.
                const size_t n = std::min<size_t>(c + 1, buffer_.size());
                if (buffer_.size() > n && host_.stopRequested()) {
                    return false;
                }
                text.assign(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(n));
                buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<ptrdiff_t>(n));
            } else {
                if (buffer_.empty()) {
                    throw win::RuntimeError(win::err::InvalidArgument);
                }
                if (buffer_.size() > 1 && host_.stopRequested()) {
                    return false;
                }
                // The low four bits of c are the high part of the distance: 0x93 0x05 gives 3 *
                // 256 + 5 = 773, and bits 4 to 6 give a length of 4 + 1 = 5.
                const size_t distance = (c & 15u) * 256u + take();
                if (distance > window_.size()) {
                    throw win::RuntimeError(win::err::InvalidArgument);
                }
                const size_t from = window_.size() - distance;
                // Capped at the distance, so the copy stays inside the window: distance 2 yields
                // at most two bytes, distance 0 none.
                const size_t n = std::min<size_t>(4 + ((c >> 4) & 7u), distance);
                text.assign(window_.begin() + static_cast<ptrdiff_t>(from),
                            window_.begin() + static_cast<ptrdiff_t>(from + n));
            }
            if (!output(text)) {
                return false;
            }
        }
    }

    bool refill() {
        while (read_ < stream_.size() && buffer_.size() <= 128) {
            if (host_.stopRequested()) {
                return false;
            }
            const size_t n =
                std::min<size_t>(static_cast<size_t>(host_.level()), stream_.size() - read_);
            buffer_.insert(buffer_.end(), stream_.begin() + static_cast<ptrdiff_t>(read_),
                           stream_.begin() + static_cast<ptrdiff_t>(read_ + n));
            read_ += n;
        }
        return true;
    }

    uint8_t take() {
        const uint8_t b = buffer_.front();
        buffer_.erase(buffer_.begin());
        return b;
    }

    bool output(const Bytes& text) {
        pending_.insert(pending_.end(), text.begin(), text.end());
        const auto level = static_cast<size_t>(host_.level());
        // At most one block leaves per token, and only when pending_ is longer than level: exactly
        // 512 bytes at level 512 stay pending.
        if (pending_.size() > level) {
            written_.insert(written_.end(), pending_.begin(),
                            pending_.begin() + static_cast<ptrdiff_t>(level));
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(level));
            host_.yield();
            // read_ counts bytes loaded into buffer_, so the percentage runs ahead of what has
            // been decoded.
            host_.expandProgress(stream::percentOf(static_cast<int64_t>(read_),
                                                   static_cast<int64_t>(stream_.size())));
        }
        if (host_.stopRequested()) {
            return false;
        }
        // Read afresh because the yield above may have changed it. At 512, with 510 bytes held and
        // 5 new ones, the last 507 are kept.
        const auto windowLevel = static_cast<size_t>(host_.level());
        if (window_.size() + text.size() > windowLevel) {
            window_.erase(window_.begin(),
                          window_.end() - static_cast<ptrdiff_t>(windowLevel - text.size()));
        }
        window_.insert(window_.end(), text.begin(), text.end());
        return true;
    }

    const Bytes& stream_;
    ScriptedHost& host_;
    size_t read_ = 0;
    Bytes buffer_;
    Bytes window_;
    Bytes pending_;
    Bytes written_;
};

} // namespace

RunResult expandReference(const Bytes& stream, ScriptedHost& host) {
    return ReferenceExpander(stream, host).run();
}

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Drops spaces, then reads digits in pairs; an odd digit at the end is ignored.
Bytes fromHex(std::string_view hex) {
    std::string digits;
    std::copy_if(hex.begin(), hex.end(), std::back_inserter(digits),
                 [](char c) { return c != ' '; });
    Bytes out;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Each byte becomes two capital digits and a space, the last one included; fromHex reads this form
// back.
std::string toHex(const Bytes& bytes) {
    std::string out;
    char buffer[4];
    for (uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    return out;
}

int largestDistance(const Bytes& stream) {
    int largest = 0;
    for (size_t i = 0; i < stream.size();) {
        const uint8_t c = stream[i];
        if (c < 128) {
            // Skips the control byte and its c + 1 literals.
            i += static_cast<size_t>(c) + 2;
        } else {
            largest = std::max(largest, (c & 15) * 256 + stream.at(i + 1));
            i += 2;
        }
    }
    return largest;
}

} // namespace archive::test
