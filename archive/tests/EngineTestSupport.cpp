#include "archive/tests/EngineTestSupport.h"

#include "archive/engine/Expander.h"
#include "archive/engine/FastCompressor.h"
#include "archive/engine/PlainCompressor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace archive::test {

void ScriptedHost::yield() {
    ++yields;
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

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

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
            i += static_cast<size_t>(c) + 2;
        } else {
            largest = std::max(largest, (c & 15) * 256 + stream.at(i + 1));
            i += 2;
        }
    }
    return largest;
}

} // namespace archive::test
