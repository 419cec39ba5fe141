// Throughput of the record parser's layers on the same generated file: reading lines, splitting,
// reading every field from the engine, and reading every field through the control's late-bound
// surface as a host does. Bytes per second are the file's bytes.
#include "container/Dispatch.h"
#include "parser/control/Tokla32Ctrl.h"
#include "parser/engine/LineReader.h"
#include "parser/engine/RecordParser.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using parser::ParserEvent;

// Set when sampleFile() writes its own file, so that main deletes only that one and leaves a file
// named by the environment alone.
bool generatedSample = false;

// $TOKLA_BENCH_FILE, or about 16 MiB of records mixing plain, empty, numeric and quoted fields.
const std::filesystem::path& sampleFile() {
    // The initializer runs on the first call only, so all benchmarks read the same file.
    static const std::filesystem::path path = [] {
        if (const char* given = std::getenv("TOKLA_BENCH_FILE"); given != nullptr && *given) {
            return std::filesystem::path(given);
        }
        generatedSample = true;
        // The process number keeps runs that overlap from writing to each other's file.
        auto p = std::filesystem::temp_directory_path() /
                 ("tokla-bench-" + std::to_string(::getpid()) + ".csv");
        // The seed is fixed so that repeated runs of one build measure the same data.
        std::mt19937 rng(1997);
        const char* words[] = {"alpha", "beta", "Smith", "Oslo", "north", "x", "item", "paid"};
        std::string text;
        while (text.size() < (16u << 20)) {
            // Gives 4 to 12 fields a record. The size is tested only between records, so the file
            // ends with a complete one, slightly past 16 MiB.
            int fields = 4 + static_cast<int>(rng() % 9);
            for (int f = 0; f < fields; ++f) {
                text += f ? "," : "";
                switch (rng() % 5) {
                case 0:
                    text += words[rng() % 8];
                    break;
                case 1:
                    text += std::to_string(rng() % 10000000);
                    break;
                case 2:
                    // Adds nothing after the comma, which makes an empty field.
                    break;
                case 3:
                    // The quoted text contains a comma, so a parser that pairs quotes has to look
                    // past it to find the end of the field.
                    text += std::string("\"") + words[rng() % 8] + " " + words[rng() % 8] + ", " +
                            words[rng() % 8] + "\"";
                    break;
                default:
                    text += std::string("'") + words[rng() % 8] + " " + words[rng() % 8] + "'";
                }
            }
            // About a third of the lines end in CR LF. The file is written in binary mode so that
            // both endings reach the disk as they are here.
            text += rng() % 3 ? "\n" : "\r\n";
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }();
    return path;
}

int64_t sampleBytes() {
    return static_cast<int64_t>(std::filesystem::file_size(sampleFile()));
}

void BM_ReadLines(benchmark::State& state) {
    std::string_view line;
    for (auto _ : state) {
        parser::LineReader reader;
        reader.open(sampleFile());
        int64_t lines = 0;
        while (reader.readLine(line)) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * sampleBytes());
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

// Owns the parser and is also its listener. The parser member is initialised before fields and
// readFields_, so it must not raise an event from its constructor, when neither has a value yet.
class Counter : public parser::ParserListener {
public:
    explicit Counter(bool readFields) : readFields_(readFields) {}
    parser::RecordParser parser{*this};
    int64_t fields = 0;
    void onParserEvent(ParserEvent event) override {
        if (event != ParserEvent::Parse) {
            return;
        }
        const int64_t n = parser.fieldCount();
        fields += n;
        // The flag is part of the loop condition, so the split-only run counts fields without
        // reading one.
        for (int64_t i = 0; readFields_ && i < n; ++i) {
            benchmark::DoNotOptimize(parser.field(i));
        }
    }

private:
    bool readFields_;
};

void engineRun(benchmark::State& state, bool readFields) {
    for (auto _ : state) {
        // A new parser for each iteration means that no open file or position carries over.
        Counter c(readFields);
        c.parser.settings().fileName = sampleFile().string();
        c.parser.runCommand(parser::kCmdRun);
        benchmark::DoNotOptimize(c.fields);
    }
    state.SetBytesProcessed(state.iterations() * sampleBytes());
}
void BM_EngineSplit(benchmark::State& state) {
    engineRun(state, false);
}
void BM_EngineSplitAndFld(benchmark::State& state) {
    engineRun(state, true);
}
BENCHMARK(BM_EngineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSplitAndFld)->Unit(benchmark::kMillisecond);

// What a host does: resolve the members once, then NumFlds and Fld(i) by dispatch identifier
// from a Parse handler. `reuseResult`: the host keeps one result value for every read, as tokla
// does, instead of taking a new value from each call.
void controlLateBound(benchmark::State& state, bool reuseResult) {
    for (auto _ : state) {
        auto ctrl = std::make_shared<parser::CTokla32Ctrl>();
        container::Dispatch& d = *ctrl;
        const container::DispId numFlds = d.idOfName("NumFlds");
        const container::DispId fld = d.idOfName("Fld");
        int64_t fields = 0;
        container::Variant result; // kept for the whole run when reused
        // The handler runs inside the assignment to Proc below, so it must be connected before
        // that, and the locals it captures by reference are still alive.
        d.connect([&](const container::EventInfo& e, std::span<container::Variant>) {
            if (e.name != "Parse") {
                return;
            }
            int32_t n = d.invoke(numFlds, container::InvokeKind::PropertyGet, {}).toLong();
            for (int32_t i = 0; i < n; ++i) {
                // An int32_t index takes the control's short path for Fld; another type would be
                // converted first and measure something else.
                container::Variant index(i);
                if (reuseResult) {
                    // After the first read the result already holds a string, and the control then
                    // copies each field into that same string.
                    d.invokeInto(result, fld, container::InvokeKind::PropertyGet, {&index, 1});
                    benchmark::DoNotOptimize(result);
                } else {
                    benchmark::DoNotOptimize(
                        d.invoke(fld, container::InvokeKind::PropertyGet, {&index, 1}));
                }
            }
            fields += n;
        });
        d.let("TKFilename", sampleFile().string());
        // The whole file is parsed before this assignment returns, so the file name has to be set
        // first and the count is final afterwards.
        d.let("Proc", int32_t{1});
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * sampleBytes());
}
void BM_ControlLateBound(benchmark::State& state) {
    controlLateBound(state, false);
}
void BM_ControlLateBoundReusedResult(benchmark::State& state) {
    controlLateBound(state, true);
}
BENCHMARK(BM_ControlLateBound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLateBoundReusedResult)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no benchmark ran, the flag is still false and sampleFile() is not called, so no sample is
    // generated just to be deleted.
    if (generatedSample) {
        std::filesystem::remove(sampleFile());
    }
}
