// Compression and extraction speed per corpus kind and Level: the indexed compressor against
// the plain scan (on a smaller slice, reported per MB/s so the two compare), and extraction.
// Each fast compression also reports its ratio to the plain scan measured in the same run.

#include "archive/bench/BenchCorpus.h"
#include "archive/engine/Expander.h"
#include "archive/engine/FastCompressor.h"
#include "archive/engine/PlainCompressor.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

namespace archive::bench {
namespace {

// The plain scan gets 256 KiB against 8 MiB here, a 32nd of the input, so only speeds per byte can
// be compared, not run times.
constexpr size_t kCorpusBytes = size_t{8} << 20;
constexpr size_t kPlainSlice = size_t{256} << 10;
// The outer two are the limits named in the control's level error, and 512 is the control's
// default.
constexpr int kLevels[] = {256, 512, 3065};

// Never asks for a stop and drops progress reports, so host work stays out of the timings.
class QuietHost : public EngineHost {
public:
    explicit QuietHost(int level) : level_(level) {}
    int level() override { return level_; }
    bool stopRequested() override { return false; }
    void yield() override {}
    void compressProgress(double) override {}
    void expandProgress(double) override {}

private:
    int level_;
};

// Bytes per second by kind and Level, stored by plainCompress and read by fastCompress. The
// library may call a benchmark several times while it settles the iteration count; the last call's
// value stays.
std::map<std::pair<CorpusKind, int>, double>& plainSpeeds() {
    static std::map<std::pair<CorpusKind, int>, double> speeds;
    return speeds;
}

// Host, source and sink are new for each run, so none of their state carries over between
// iterations.
template <class Engine> uint64_t runOnce(const std::vector<uint8_t>& input, int level) {
    QuietHost host(level);
    MemorySource source(input);
    CountingSink sink;
    Engine(host, source, static_cast<int64_t>(input.size()), sink).run();
    return sink.count();
}

void plainCompress(benchmark::State& state, CorpusKind kind, int level) {
    // Fetched before the clock starts, so reading or generating the corpus is not timed.
    const auto& input = corpus(kind, kPlainSlice);
    uint64_t out = 0;
    // Timed separately from the library because the speed is needed as a number inside this
    // function, for plainSpeeds.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        out = runOnce<PlainCompressor>(input, level);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(input.size());
    plainSpeeds()[{kind, level}] = bytes / took.count();
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // Output size as a percentage of the input, so lower is better: 64 KiB from 256 KiB gives 25.
    state.counters["ratio_pct"] =
        100.0 * static_cast<double>(out) / static_cast<double>(input.size());
}

void fastCompress(benchmark::State& state, CorpusKind kind, int level) {
    const auto& input = corpus(kind, kCorpusBytes);
    uint64_t out = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        out = runOnce<FastCompressor>(input, level);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(input.size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["ratio_pct"] =
        100.0 * static_cast<double>(out) / static_cast<double>(input.size());
    // Speed over the plain scan's speed on the same kind and Level, when it ran before.
    const auto plain = plainSpeeds().find({kind, level});
    if (plain != plainSpeeds().end()) {
        // Both speeds are in bytes per second, so the differing input sizes cancel out: 80 MiB/s
        // against 4 MiB/s gives 20. The counter is left out when no plain speed was stored, for
        // example when a filter skipped that benchmark.
        state.counters["x_plain"] = bytes / took.count() / plain->second;
    }
}

// The input is compressed once, outside the timed loop, and each iteration then expands that same
// stream.
void expand(benchmark::State& state, CorpusKind kind, int level) {
    const auto& input = corpus(kind, kCorpusBytes);
    QuietHost host(level);
    MemorySource source(input);
    MemorySink stream;
    FastCompressor(host, source, static_cast<int64_t>(input.size()), stream).run();
    for (auto _ : state) {
        QuietHost h(level);
        MemorySource s(stream.bytes());
        CountingSink sink;
        Expander(h, s, static_cast<int64_t>(stream.bytes().size()), sink).run();
        // Uses the result so that the compiler cannot discard the work as having no effect.
        benchmark::DoNotOptimize(sink.count());
    }
    // Counts expanded bytes, not the compressed bytes read, so the speed is on the same scale as
    // the compressors'.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// For each kind and Level the plain benchmark is registered before the fast one. By default the
// library runs them in this order, which fastCompress needs to find its plain speed.
int registerAll() {
    for (CorpusKind kind : kAllKinds) {
        for (int level : kLevels) {
            const std::string suffix = std::string(kindName(kind)) + "/" + std::to_string(level);
            benchmark::RegisterBenchmark(("plain_compress/" + suffix).c_str(), plainCompress, kind,
                                         level)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("fast_compress/" + suffix).c_str(), fastCompress, kind,
                                         level)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("expand/" + suffix).c_str(), expand, kind, level)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}
// Exists for its initializer, which registers the benchmarks before main runs them.
const int registered = registerAll();

} // namespace
} // namespace archive::bench

// `archive_bench --write-corpus FOLDER [MIB]` writes the corpus files for compare.sh instead.
int main(int argc, char** argv) {
    // Handled before the library sees the arguments, so no benchmark runs in this mode.
    if (argc >= 3 && std::string(argv[1]) == "--write-corpus") {
        // The size is given in MiB, and the shift turns it into bytes: 2 becomes 2097152. Text
        // that is not a number makes stoul throw.
        const size_t mib = argc >= 4 ? std::stoul(argv[3]) : 8;
        archive::bench::writeCorpus(argv[2], mib << 20);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
