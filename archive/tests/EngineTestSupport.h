#pragma once
// A scripted engine host and helpers shared by the engine tests.

#include "archive/engine/ByteStreams.h"
#include "archive/engine/EngineHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace archive::test {

using Bytes = std::vector<uint8_t>;

// Level and StopOperation as plain values; a script may change them at a given yield, as a
// host's event handler would.
class ScriptedHost : public EngineHost {
public:
    explicit ScriptedHost(int level = 512) : level_(level) {}

    int level() override { return level_; }
    bool stopRequested() override { return stop_; }
    void yield() override;
    void compressProgress(double percent) override { progress.push_back(percent); }
    void expandProgress(double percent) override { progress.push_back(percent); }
    bool webRestricted() override { return web; }
    void setBusy(bool busy) override { busyNow = busy; }
    void setFinished() override { finished = true; }

    void setLevel(int level) { level_ = level; }
    void setStop(bool stop) { stop_ = stop; }

    // Runs at the n-th yield (1-based).
    std::function<void(ScriptedHost&, int)> onYield;
    std::vector<double> progress;
    int yields = 0;
    bool web = false;
    bool busyNow = false;
    bool busySeenInYield = false;
    bool finished = false;

private:
    int level_;
    bool stop_ = false;
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Completed;
    Bytes bytes;
};

RunResult compressPlain(const Bytes& input, ScriptedHost& host);
RunResult compressFast(const Bytes& input, ScriptedHost& host);
RunResult expand(const Bytes& stream, ScriptedHost& host);
// The extraction loop as the stream's definition states it, slow and plain: the oracle for
// Expander's progress reports, abandon points, window sizes and errors. Abandoned runs keep the
// blocks written before the stop.
RunResult expandReference(const Bytes& stream, ScriptedHost& host);

Bytes bytesOf(std::string_view text);
Bytes fromHex(std::string_view hex);
std::string toHex(const Bytes& bytes);

// The largest distance of any match token in a well-formed stream.
int largestDistance(const Bytes& stream);

} // namespace archive::test
