// The compressed stream: known encodings, the fast compressor against the plain scan, the
// extractor on good and damaged streams, and runs that are stopped or re-levelled part way.

#include "archive/engine/StreamFormat.h"
#include "archive/tests/EngineTestSupport.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace archive::test {
namespace {

using Compressor = RunResult (*)(const Bytes&, ScriptedHost&);

struct NamedCompressor {
    const char* name;
    Compressor run;
};
// Tests that loop over this table hold both compressors to the same expected bytes; the name
// serves in failure messages.
const NamedCompressor kCompressors[] = {{"plain", compressPlain}, {"fast", compressFast}};

// 300 equal bytes at Level 512: four literals, then matches whose distance is always the whole
// window, because the window's start is the leftmost occurrence.
Bytes expectedRunOf300() {
    // Four literals come first: 03 means four bytes follow. Then 80 04 copies 4 bytes from 4 back,
    // C0 08 copies 8 from 8 back and F0 10 copies 11 from 16 back. A copy takes no more than the
    // window holds, so the output grows 4, 8, 16, 27.
    Bytes out = fromHex("03 61 61 61 61 80 04 C0 08 F0 10");
    int window = 27;
    int left = 300 - 27;
    while (left > 0) {
        // 11 is the longest match. The remaining 273 bytes make 24 such matches and a last one of
        // 9, and the output stays below 512, so the window does not slide.
        const int length = std::min(left, 11);
        out.push_back(stream::matchFirst(length, window));
        out.push_back(stream::matchSecond(window));
        window += length;
        left -= length;
    }
    return out;
}

// Values repeat after 256, so the bytes are distinct only for counts up to that; the callers stay
// at 129 or below.
Bytes distinctBytes(size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>(i);
    }
    return out;
}

TEST(CompressedStream, KnownEncodings) {
    Bytes run128 = distinctBytes(129);
    // A literal run holds at most 128 bytes, with its length less one in the leading byte. The
    // 129th byte therefore needs a second run: 0 for a length of one, then the value 128.
    Bytes expected128 = {127};
    expected128.insert(expected128.end(), run128.begin(), run128.begin() + 128);
    expected128.push_back(0);
    expected128.push_back(128);
    // "abc" four times takes six literals, not three, because a match needs at least four bytes
    // and cannot run beyond the window. After "abcabc" the next six bytes stand in full six back,
    // which A0 06 encodes.
    const struct {
        const char* what;
        Bytes input;
        Bytes expected;
    } cases[] = {
        {"empty source", {}, {}},
        {"one byte", bytesOf("x"), fromHex("00 78")},
        {"three bytes", bytesOf("xyz"), fromHex("02 78 79 7A")},
        {"abc four times", bytesOf("abcabcabcabc"), fromHex("05 61 62 63 61 62 63 A0 06")},
        {"300 equal bytes", Bytes(300, 'a'), expectedRunOf300()},
        {"129 distinct bytes", run128, expected128},
    };
    for (const auto& c : cases) {
        for (const auto& engine : kCompressors) {
            // Each run gets a new host, since the host accumulates progress and yields.
            ScriptedHost host(512);
            RunResult r = engine.run(c.input, host);
            EXPECT_EQ(r.outcome, RunOutcome::Completed);
            EXPECT_EQ(toHex(r.bytes), toHex(c.expected)) << c.what << " (" << engine.name << ")";
        }
    }
}

TEST(CompressedStream, ExpandsKnownStreams) {
    // These streams are odd but accepted. 05 promises six literals and the two present are
    // delivered. B0 02 asks for seven bytes from two back, but the copy ends with the two the
    // window holds. 80 00, with distance 0, adds nothing and decoding goes on with the next byte.
    const struct {
        const char* what;
        Bytes stream;
        Bytes expected;
    } cases[] = {
        {"abc four times", fromHex("05 61 62 63 61 62 63 A0 06"), bytesOf("abcabcabcabc")},
        {"empty stream", {}, {}},
        {"literal run cut short", fromHex("05 61 62"), bytesOf("ab")},
        {"distance 0 copies nothing", fromHex("03 61 62 63 64 80 00 00 65"), bytesOf("abcde")},
        {"copy stops at the window's end", fromHex("01 61 62 B0 02"), bytesOf("abab")},
    };
    for (const auto& c : cases) {
        ScriptedHost host(512);
        RunResult r = expand(c.stream, host);
        EXPECT_EQ(r.outcome, RunOutcome::Completed) << c.what;
        EXPECT_EQ(toHex(r.bytes), toHex(c.expected)) << c.what;
    }
}

TEST(CompressedStream, DamagedStreamsFailWithInvalidArgument) {
    // Unlike a short literal run, these are errors: 80 03 reaches three back when two bytes exist,
    // 80 01 comes with an empty window, and a lone 80 lacks the byte that completes its distance.
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"distance past the window", fromHex("01 61 62 80 03")},
        {"match at the very start", fromHex("80 01")},
        {"second byte missing", fromHex("01 61 62 80")},
        {"distance past a small Level",
         [] {
             // 384 distinct-enough literals, then a copy from 300 bytes back.
             Bytes s;
             for (int run = 0; run < 3; ++run) {
                 s.push_back(127);
                 for (int i = 0; i < 128; ++i) {
                     s.push_back(static_cast<uint8_t>(run * 128 + i));
                 }
             }
             // 300 is 0x12C, so its high bits go into the first byte together with the length and
             // 2C forms the second: 81 2C.
             s.push_back(stream::matchFirst(4, 300));
             s.push_back(stream::matchSecond(300));
             return s;
         }()},
    };
    for (const auto& c : cases) {
        // Level 256 matters for the last row, where 384 bytes have been written but the window
        // holds the latest 256.
        ScriptedHost host(256);
        try {
            expand(c.stream, host);
            // ADD_FAILURE records the problem and lets the remaining rows run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), win::err::InvalidArgument) << c.what;
        }
    }
    // The copy from 300 bytes back is fine with a window of 512.
    ScriptedHost wide(512);
    // The index refers to the last row of the table and must follow if rows are added or moved.
    // 384 literals and a copy of 4 give 388 bytes.
    EXPECT_EQ(expand(cases[3].stream, wide).bytes.size(), 388u);
}

// Inputs that exercise the scan's corners: long runs, short periods, many equal-length ties,
// literal runs around 128 bytes, matches close to the end and reaches to the window's edge.
std::vector<std::pair<std::string, Bytes>> crossCheckInputs(int level) {
    std::vector<std::pair<std::string, Bytes>> inputs;
    inputs.emplace_back("run of one byte", Bytes(7000, 0x41));
    for (int period : {2, 3, 5, 7, 12}) {
        Bytes b(6000);
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] = static_cast<uint8_t>('a' + i % static_cast<size_t>(period));
        }
        inputs.emplace_back("period " + std::to_string(period), b);
    }
    // One generator with a fixed seed feeds the ties, the window-edge inputs and the words in
    // turn, so an extra draw early on changes each input made after it.
    std::mt19937 rng(7);
    Bytes ties;
    // Each block is WXYZ plus one of three digits and one of two, so just six different blocks
    // exist. Many earlier places then offer a match of the same length, and both compressors must
    // choose the same one.
    for (int i = 0; i < 1500; ++i) {
        for (char c : std::string("WXYZ")) {
            ties.push_back(static_cast<uint8_t>(c));
        }
        ties.push_back(static_cast<uint8_t>('0' + rng() % 3));
        ties.push_back(static_cast<uint8_t>('0' + rng() % 2));
    }
    inputs.emplace_back("many equal-length ties", ties);
    // The first copy has no repeats and must go out as literals: 127 and 128 fit one run, 129
    // needs two. The second copy then gives the matches.
    for (size_t n : {127u, 128u, 129u}) {
        Bytes b = distinctBytes(n);
        Bytes again = b;
        b.insert(b.end(), again.begin(), again.end());
        inputs.emplace_back("literal run of " + std::to_string(n), b);
    }
    // Up to three bytes are left after the repeated sentence, fewer than the shortest match of
    // four.
    for (size_t tail = 0; tail <= 3; ++tail) {
        Bytes b = bytesOf("The quick brown fox. The quick brown fox.");
        b.resize(b.size() + tail, '!');
        inputs.emplace_back("ending " + std::to_string(tail) + " after a match", b);
    }
    // The first 20 bytes come again at a distance of level + shift. At Level 256 that is 254 to
    // 258, which covers both sides of the largest distance the window can reach.
    for (int shift : {-2, -1, 0, 1, 2}) {
        Bytes b(static_cast<size_t>(level + shift));
        for (auto& x : b) {
            x = static_cast<uint8_t>(rng());
        }
        const Bytes head(b.begin(), b.begin() + 20);
        b.insert(b.end(), head.begin(), head.end());
        inputs.emplace_back("window edge " + std::to_string(shift), b);
    }
    Bytes text;
    const char* words[] = {"archive ", "entry ", "header ", "window ", "level ", "match "};
    while (text.size() < 20000) {
        const char* w = words[rng() % 6];
        text.insert(text.end(), w, w + std::strlen(w));
    }
    inputs.emplace_back("words", text);
    return inputs;
}

TEST(CompressedStream, FastEqualsPlainAndRoundTrips) {
    for (int level : {256, 512, 1000, 3065}) {
        for (const auto& [what, input] : crossCheckInputs(level)) {
            ScriptedHost plainHost(level);
            ScriptedHost fastHost(level);
            const RunResult plain = compressPlain(input, plainHost);
            const RunResult fast = compressFast(input, fastHost);
            // Equal bytes are required before anything else is compared. Progress and yields must
            // agree too, as the host can act on them during a run.
            ASSERT_EQ(fast.bytes, plain.bytes) << what << " at Level " << level;
            EXPECT_EQ(fastHost.progress, plainHost.progress) << what;
            EXPECT_EQ(fastHost.yields, plainHost.yields) << what;
            ScriptedHost expandHost(level);
            // The round trip shows that the shared output is also right, which equality of the two
            // compressors alone would not.
            EXPECT_EQ(expand(fast.bytes, expandHost).bytes, input) << what;
        }
    }
}

// A longer mix of the shapes above, with Level changed by the host part way through.
Bytes randomMix(std::mt19937& rng, size_t size) {
    Bytes out;
    while (out.size() < size) {
        // Pieces of 1 to 300 bytes are drawn until the size is reached; the resize at the end
        // trims the overshoot.
        const size_t n = 1 + rng() % 300;
        switch (rng() % 4) {
        case 0: // noise
            for (size_t i = 0; i < n; ++i) {
                out.push_back(static_cast<uint8_t>(rng()));
            }
            break;
        case 1: // a run
            out.insert(out.end(), n, static_cast<uint8_t>(rng() % 4));
            break;
        case 2: // a copy from not too far back
            // With 16 bytes or fewer there is little to copy from, so nothing is added and the
            // loop draws again.
            if (out.size() > 16) {
                // The draw is below the current size, so the start lies between 0 and the last
                // byte and cannot wrap. Distances go up to 4000, past the largest window of 3065.
                const size_t from = out.size() - 1 - rng() % std::min<size_t>(out.size(), 4000);
                // 4 to 43 bytes are copied while the output grows, so a start near the end repeats
                // its own result: from the last byte it makes a run.
                for (size_t i = 0; i < n % 40 + 4 && from + i < out.size(); ++i) {
                    out.push_back(out[from + i]);
                }
            }
            break;
        default: // a small alphabet
            for (size_t i = 0; i < n; ++i) {
                out.push_back(static_cast<uint8_t>('a' + rng() % 3));
            }
        }
    }
    out.resize(size);
    return out;
}

TEST(CompressedStream, SeededRandomFastEqualsPlain) {
    // Without the variable each run tests new data. The seed is printed before any work, so a
    // failing run can be repeated by setting it; text that is not a number gives seed 0.
    const char* fixed = std::getenv("ARCHIVE_TEST_SEED");
    const unsigned seed =
        fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::cout << "ARCHIVE_TEST_SEED=" << seed << "\n";
    std::mt19937 rng(seed);
    const int levels[] = {256, 512, 1000, 3065};
    for (int round = 0; round < 12; ++round) {
        const Bytes input = randomMix(rng, 2000 + rng() % 30000);
        const int level = levels[rng() % 4];
        const int changeAt = 1 + static_cast<int>(rng() % 20);
        const int newLevel = levels[rng() % 4];
        // Both hosts share this rule and change Level at the same yield number. The outputs can
        // agree only if both compressors also yield at the same points of the input.
        auto relevel = [&](ScriptedHost& h, int n) {
            if (n == changeAt) {
                h.setLevel(newLevel);
            }
        };
        ScriptedHost plainHost(level);
        ScriptedHost fastHost(level);
        plainHost.onYield = relevel;
        fastHost.onYield = relevel;
        const RunResult plain = compressPlain(input, plainHost);
        const RunResult fast = compressFast(input, fastHost);
        ASSERT_EQ(fast.bytes, plain.bytes) << "seed " << seed << " round " << round;
        // Expanding with 3065, the largest entry in levels, covers distances made under either
        // Level of the round. A larger entry there would need a larger value here.
        ScriptedHost expandHost(3065);
        ASSERT_EQ(expand(fast.bytes, expandHost).bytes, input) << "seed " << seed;
    }
}

// Long enough for the fast compressor to move its read-ahead block down more than once.
TEST(CompressedStream, FastEqualsPlainAcrossReadAheadBlocks) {
    std::mt19937 rng(17);
    const Bytes input = randomMix(rng, 700 * 1024);
    ScriptedHost plainHost(256);
    ScriptedHost fastHost(256);
    ASSERT_EQ(compressFast(input, fastHost).bytes, compressPlain(input, plainHost).bytes);
}

// When the engine throws, result keeps its default value; comparing two failed traces then rests
// on error, progress and yields.
struct ExpandTrace {
    RunResult result;
    int error = 0; // the run-time error's number, 0 when the run ended without one
    std::vector<double> progress;
    int yields = 0;
};

ExpandTrace traceExpand(RunResult (*engine)(const Bytes&, ScriptedHost&), const Bytes& stream,
                        int level, const std::function<void(ScriptedHost&, int)>& script) {
    ScriptedHost host(level);
    host.onYield = script;
    ExpandTrace trace;
    try {
        trace.result = engine(stream, host);
    } catch (const win::RuntimeError& e) {
        trace.error = e.number();
    }
    // Copied after the catch, so reports made before an error are kept as well.
    trace.progress = host.progress;
    trace.yields = host.yields;
    return trace;
}

// The extractor against the definition's loop on streams long enough to cross its read-ahead and
// output buffers, with Level changed and StopOperation set by the host part way, and cut short.
TEST(CompressedStream, ExpanderFollowsTheReferenceLoop) {
    std::mt19937 rng(29);
    const int levels[] = {256, 512, 1000, 3065};
    for (int round = 0; round < 24; ++round) {
        // Every fourth round is long, 400000 to 699999 bytes; the others have 1000 to 40999.
        const size_t size = round % 4 == 0 ? 400000 + rng() % 300000 : 1000 + rng() % 40000;
        const Bytes input = randomMix(rng, size);
        ScriptedHost compressHost(levels[rng() % 4]);
        Bytes stream = compressFast(input, compressHost).bytes;
        // Rounds 2, 5, 8 and so on are cut at a random place, possibly to nothing, so a stream may
        // end inside a literal run or between the two bytes of a match.
        if (round % 3 == 2) {
            stream.resize(rng() % stream.size());
        }
        const int level = levels[rng() % 4];
        const int changeAt = 1 + static_cast<int>(rng() % 40);
        const int newLevel = levels[rng() % 4];
        // Yields count upward from 1, so -1 means no stop. A stop at up to 200 may also lie beyond
        // the last yield of a short stream and then has no effect.
        const int stopAt = round % 5 == 4 ? 1 + static_cast<int>(rng() % 200) : -1;
        // Some rounds switch Level at every yield, so that windows of both sizes meet distances
        // that only the larger one holds.
        const bool everyYield = round % 2 == 1;
        auto script = [&](ScriptedHost& h, int n) {
            if (everyYield) {
                // The Level must depend on the yield number alone, because the script runs once
                // for each extractor. Drawing from rng here would give the second run other Levels
                // than the first.
                h.setLevel(levels[(static_cast<unsigned>(n) * 2654435761u >> 7) % 4]);
            } else if (n == changeAt) {
                h.setLevel(newLevel);
            }
            if (n == stopAt) {
                h.setStop(true);
            }
        };
        const ExpandTrace fast = traceExpand(expand, stream, level, script);
        const ExpandTrace reference = traceExpand(expandReference, stream, level, script);
        const std::string what = "round " + std::to_string(round);
        ASSERT_EQ(fast.error, reference.error) << what;
        ASSERT_EQ(fast.result.outcome, reference.result.outcome) << what;
        ASSERT_EQ(fast.progress, reference.progress) << what;
        ASSERT_EQ(fast.yields, reference.yields) << what;
        // Bytes are compared for completed runs only. For failed or stopped ones the agreement
        // covers the error, outcome, progress and yields.
        if (fast.error == 0 && fast.result.outcome == RunOutcome::Completed) {
            ASSERT_EQ(fast.result.bytes, reference.result.bytes) << what;
        }
    }
}

TEST(CompressedStream, SmallerLevelExpandsOnlyWhenNoDistanceReachesPastIt) {
    std::mt19937 rng(11);
    for (int round = 0; round < 6; ++round) {
        const Bytes input = randomMix(rng, 20000);
        ScriptedHost compressHost(3065);
        const Bytes stream = compressFast(input, compressHost).bytes;
        for (int level : {256, 512, 1000, 3065}) {
            ScriptedHost host(level);
            // A distance equal to Level still fits, hence <=. A stream whose largest distance is
            // 1000 expands at 1000 and fails at 512.
            if (largestDistance(stream) <= level) {
                EXPECT_EQ(expand(stream, host).bytes, input);
            } else {
                EXPECT_THROW(expand(stream, host), win::RuntimeError);
            }
        }
    }
    // A stream made with a small Level expands with every larger one.
    const Bytes input = randomMix(rng, 20000);
    // Level 256 limits the distances to 256, which both larger windows below can hold.
    ScriptedHost small(256);
    const Bytes stream = compressFast(input, small).bytes;
    for (int level : {512, 3065}) {
        ScriptedHost host(level);
        EXPECT_EQ(expand(stream, host).bytes, input);
    }
}

TEST(CompressedStream, StopOperationAbandonsAtTheYieldWhereItWasSet) {
    std::mt19937 rng(3);
    const Bytes input = randomMix(rng, 40000);
    auto stopAt5 = [](ScriptedHost& h, int n) {
        if (n == 5) {
            h.setStop(true);
        }
    };
    for (const auto& engine : kCompressors) {
        ScriptedHost host(512);
        host.onYield = stopAt5;
        EXPECT_EQ(engine.run(input, host).outcome, RunOutcome::Abandoned) << engine.name;
        // Exactly five yields shows that the run ended at the one where the stop was set, without
        // going on to another.
        EXPECT_EQ(host.yields, 5) << engine.name;
        EXPECT_EQ(host.progress.size(), 5u) << "the report after the yield still comes";
    }
    ScriptedHost compressHost(512);
    const Bytes stream = compressFast(input, compressHost).bytes;
    // The extractor gets a host of its own, as the one used to make the stream must run to
    // completion without the stop script.
    ScriptedHost host(512);
    host.onYield = stopAt5;
    EXPECT_EQ(expand(stream, host).outcome, RunOutcome::Abandoned);
    EXPECT_EQ(host.yields, 5);
}

TEST(CompressedStream, ProgressCountsChunksAndOutputBlocks) {
    // Progress is a percentage cut to a whole number: 512 of 2000 is 25.6 and reports 25, 1024
    // gives 51, 1536 gives 76 and the last chunk 100.
    const Bytes input(2000, 'z');
    ScriptedHost host(512);
    const Bytes stream = compressFast(input, host).bytes;
    // Chunks of 512, 512, 512, 464 bytes.
    EXPECT_EQ(host.progress, (std::vector<double>{25, 51, 76, 100}));

    // Three blocks of 512 make 1536 bytes; the 464 left over at the end bring no report of their
    // own.
    ScriptedHost expandHost(512);
    EXPECT_EQ(expand(stream, expandHost).bytes, input);
    // One report each time more than 512 output bytes wait to be written (3 times for 2000
    // bytes); the short stream was taken in whole by the first refill.
    EXPECT_EQ(expandHost.progress, std::vector<double>(3, 100));
}

} // namespace
} // namespace archive::test
