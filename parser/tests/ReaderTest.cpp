#include "parser/engine/LineReader.h"
#include "parser/tests/TempText.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace parser {
namespace {

struct Line {
    std::string text;
    int64_t offset;
    bool operator==(const Line&) const = default;
};

std::vector<Line> readAll(LineReader& reader) {
    std::vector<Line> lines;
    std::string_view line;
    for (int64_t at = reader.tell(); reader.readLine(line); at = reader.tell()) {
        lines.push_back({std::string(line), at});
    }
    return lines;
}

struct ReadCase {
    const char* bytes;
    std::vector<Line> lines;
};

TEST(LineReader, LinesAndOffsetsAtEveryBufferSize) {
    const std::vector<ReadCase> cases = {
        {"", {}},
        {"a\nb\r\nc", {{"a", 0}, {"b", 2}, {"c", 5}}},
        {"a\n", {{"a", 0}}},
        {"\n\n", {{"", 0}, {"", 1}}},
        {"\r\n", {{"", 0}}},
        {"a\rb\n", {{"a\rb", 0}}}, // a lone CR is text
        {"a\r\r\nb", {{"a\r", 0}, {"b", 4}}},
        {"abc\r", {{"abc\r", 0}}}, // no LF follows: the CR stays
    };
    for (size_t bufferSize : {1u, 2u, 3u, 7u, 1u << 20}) {
        for (const auto& c : cases) {
            test::TempText file(c.bytes);
            LineReader reader(bufferSize);
            ASSERT_TRUE(reader.open(file.path()));
            EXPECT_EQ(readAll(reader), c.lines) << "[" << c.bytes << "] buffer " << bufferSize;
            EXPECT_EQ(reader.tell(), static_cast<int64_t>(std::string(c.bytes).size()));
        }
    }
}

TEST(LineReader, KeepsNulBytesAndLongLines) {
    std::string longLine(3 << 20, 'q');
    std::string bytes = std::string("x\0y\n", 4) + longLine + "\r\nend";
    test::TempText file(bytes);
    LineReader reader;
    ASSERT_TRUE(reader.open(file.path()));
    auto lines = readAll(reader);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, std::string("x\0y", 3));
    EXPECT_EQ(lines[1].text, longLine);
    EXPECT_EQ(lines[2], (Line{"end", static_cast<int64_t>(4 + longLine.size() + 2)}));
}

// Line feeds are listed a stretch at a time and several to a 64-byte step: dense runs of empty
// lines, long lines and CR LF pairs across stretch and buffer boundaries must all come out as a
// plain split of the bytes would give them.
TEST(LineReader, AgreesWithAPlainSplitOnMixedLines) {
    std::mt19937 rng(7);
    std::string bytes;
    while (bytes.size() < 300000) {
        const unsigned kind = rng() % 10;
        if (kind == 0) {
            bytes.append(1 + rng() % 200, '\n'); // many line feeds in one step
        } else if (kind == 1) {
            bytes.append(5000 + rng() % 9000, 'x'); // longer than a stretch
            bytes += "\r\n";
        } else {
            bytes.append(rng() % 90, static_cast<char>('a' + kind));
            bytes += kind % 2 ? "\n" : "\r\n";
        }
    }
    bytes += "tail without a line feed";
    std::vector<Line> expected;
    for (size_t at = 0; at < bytes.size();) {
        size_t lf = bytes.find('\n', at);
        size_t end = lf == std::string::npos ? bytes.size() : lf;
        size_t len = end - at;
        if (lf != std::string::npos && len > 0 && bytes[end - 1] == '\r') {
            --len;
        }
        expected.push_back({bytes.substr(at, len), static_cast<int64_t>(at)});
        at = lf == std::string::npos ? bytes.size() : lf + 1;
    }
    test::TempText file(bytes);
    for (size_t bufferSize : {size_t{1000}, size_t{65536}, LineReader::kDefaultBuffer}) {
        LineReader reader(bufferSize);
        ASSERT_TRUE(reader.open(file.path()));
        const auto lines = readAll(reader);
        ASSERT_EQ(lines.size(), expected.size()) << "buffer " << bufferSize;
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], expected[i]) << "line " << i << " buffer " << bufferSize;
        }
    }
}

// Records are views into the reader's buffers; the parser relies on the last one staying intact
// when the next read meets the end of the file, and on the byte after it being readable.
TEST(LineReader, LastRecordOutlivesTheEndOfFile) {
    for (const char* bytes : {"first\nsecond\r\nlast one", "a\nbb\nccc\n", "only"}) {
        for (size_t bufferSize : {1u, 2u, 5u, 1u << 20}) {
            test::TempText file(bytes);
            LineReader reader(bufferSize);
            ASSERT_TRUE(reader.open(file.path()));
            std::string_view line, last;
            std::string copy;
            while (reader.readLine(line)) {
                last = line;
                copy.assign(line);
                (void)last.data()[last.size()];
            }
            EXPECT_EQ(line, last);
            EXPECT_EQ(last, copy) << bytes << " buffer " << bufferSize;
            EXPECT_TRUE(reader.close());
            EXPECT_EQ(last, copy);
        }
    }
}

TEST(LineReader, SeekMovesTheNextRead) {
    test::TempText file("one\ntwo\nthree\n");
    LineReader reader(4);
    ASSERT_TRUE(reader.open(file.path()));
    std::string_view line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_TRUE(reader.seek(9));
    EXPECT_EQ(readAll(reader), (std::vector<Line>{{"hree", 9}}));
    EXPECT_TRUE(reader.seek(0)); // after the end of file was seen
    EXPECT_EQ(readAll(reader).size(), 3u);
    EXPECT_FALSE(reader.seek(-1));
    EXPECT_EQ(reader.length(), 14);
}

TEST(LineReader, RefusesMissingFilesAndFolders) {
    test::TempText file("x");
    LineReader reader;
    EXPECT_FALSE(reader.open(file.dir() / "absent.txt"));
    EXPECT_FALSE(reader.open(file.dir()));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.close());
    std::string_view line = "stale";
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(line, "stale");
    ASSERT_TRUE(reader.open(file.path()));
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.close());
}

} // namespace
} // namespace parser
