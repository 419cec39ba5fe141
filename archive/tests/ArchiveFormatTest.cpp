// The archive format: the scrambler, appending entries, walking and reading them back with
// every length checked.

#include "archive/engine/ByteStreams.h"
#include "archive/format/ArchiveReader.h"
#include "archive/format/ArchiveWriter.h"
#include "archive/format/EntryHeader.h"
#include "archive/format/ScrambleKey.h"
#include "archive/format/Scrambler.h"
#include "archive/tests/ControlTestSupport.h"
#include "platform/kernel/RuntimeError.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace archive::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The keys cover the built-in length, a single character that repeats at each step, and the
// longest key the setting allows. Lengths run from 1 to 596, so each key also wraps around.
TEST(Scrambler, RoundTripsEveryCodeAndLength) {
    std::mt19937 rng(1);
    for (const std::string& key : {defaultScrambleKey(), std::string("k"), std::string(255, 'z')}) {
        for (size_t length = 1; length <= 600; length += 7) {
            std::string plain(length, '\0');
            for (size_t i = 0; i < length; ++i) {
                // The first 256 characters take each code once, zero included; later ones are
                // random but repeatable through the fixed seed.
                plain[i] = static_cast<char>(i < 256 ? i : rng());
            }
            const std::string scrambled = scrambleText(plain, key);
            ASSERT_EQ(scrambled.size(), plain.size());
            EXPECT_NE(scrambled, plain);
            EXPECT_EQ(unscrambleText(scrambled, key), plain) << "length " << length;
        }
    }
}

TEST(Scrambler, ByReferenceFormAndPositionTerm) {
    std::string plain = "password";
    std::string scrambled;
    ScrambleText(plain, scrambled, "key");
    std::string back;
    // An empty first argument selects unscrambling, so the same call that scrambled now fills
    // back.
    ScrambleText(back, scrambled, "key");
    EXPECT_EQ(back, "password");
    // i / 3 rounded half to even: 1/3 -> 0, 2/3 -> 1, 3/3 -> 1, 4/3 -> 1, 5/3 -> 2, 6/3 -> 2.
    const int expected[] = {0, 1, 1, 1, 2, 2};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(positionTerm(i), expected[i - 1]) << i;
    }
    // The term wraps at the modulus.
    EXPECT_EQ(positionTerm(3 * 251), 0);
}

// A comma in the scrambled signature would split the first header field and shift all that follow,
// so the built-in key has to avoid one.
TEST(Scrambler, TheDefaultSignatureHasNoComma) {
    const std::string key = defaultScrambleKey();
    EXPECT_EQ(key.size(), 88u);
    const std::string signature = scrambleText(kSignature, key);
    EXPECT_EQ(signature.find(','), std::string::npos);
    int yields = 0;
    scrambleText("abc", key, [&] { ++yields; });
    EXPECT_EQ(yields, 3);
}

TEST(EntryHeader, FieldsAndRatio) {
    HeaderFields f;
    f.scrambledSignature = "SIGNATUR";
    f.level = 512;
    f.name = "README.TXT";
    f.uncompressedSize = 10023;
    f.compressedSize = 4512;
    f.date = "12/5/97 3:45:12 PM";
    // The empty password leaves two commas in a row. The ratio is 4512 / 10023 * 100 = 45.01,
    // floored to 45%.
    EXPECT_EQ(buildHeader(f), "SIGNATUR,,512,README.TXT,10023,4512,45%,12/5/97 3:45:12 PM,");
    EXPECT_EQ(ratioText(0, 0), "0%");
    EXPECT_EQ(ratioText(1010, 1000), "101%");
    EXPECT_EQ(ratioText(1, 3), "33%");
    // The empty field between two commas is kept, while tail has no comma after it and is dropped.
    const auto fields = splitHeaderFields("a,,b,tail");
    EXPECT_EQ(fields, (std::vector<std::string_view>{"a", "", "b"}));
}

class ArchiveFile : public SuiteRootTest {
protected:
    std::string path() const { return dataFolder() + "/test.kv"; }
    // Passes the text as raw bytes, so the data may hold zeros; the length comes from the string,
    // not from a terminator.
    void append(const std::string& header, const std::string& data) {
        MemorySource source(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
        appendEntry(path(), header, source, static_cast<int64_t>(data.size()));
    }
};

TEST_F(ArchiveFile, AppendsAfterTheLastByteAndCountsLast) {
    append("h1,", "data one");
    std::string bytes = readFile(path());
    // The 19 bytes are count 2, header length 2, header 3, data length 4 and data 8. The literal
    // is split before "data one" because its d and a would otherwise be read as hex digits of the
    // escape.
    EXPECT_EQ(bytes, std::string("\x01\x00\x03\x00h1,\x08\x00\x00\x00"
                                 "data one",
                                 19));
    append("h2,", "two");
    const std::string after = readFile(path());
    EXPECT_EQ(after.substr(0, 2), std::string("\x02\x00", 2));
    // Beyond the two count bytes, the old 17 bytes must reappear unchanged in front of the new
    // entry.
    EXPECT_EQ(after.substr(2, bytes.size() - 2), bytes.substr(2)) << "earlier entries unchanged";

    win::File file(path(), win::File::Mode::Read);
    FileInput input(file);
    EXPECT_EQ(walkArchive(input), std::optional<int16_t>(2));
    ArchiveReader reader(input);
    EXPECT_EQ(reader.count(), 2);
    EXPECT_EQ(reader.readHeader(2), "h2,");
    // Reads the length that follows the header just read, so it has to come directly after
    // readHeader(2).
    EXPECT_EQ(reader.readDataLength(), 3);
    EXPECT_EQ(reader.readHeader(0), "h1,") << "numbers below 1 select the first entry";
}

// A data source that fails part way, as a disk or a vanishing file would.
class FailingSource : public ByteSource {
public:
    size_t read(std::span<uint8_t> out) override {
        // Gives 100 bytes in total and then raises, so an append that was promised more fails
        // after it has received data.
        if (given_ >= 100) {
            throw win::RuntimeError(win::err::DeviceIO);
        }
        const size_t n = std::min<size_t>(out.size(), 100 - given_);
        std::fill_n(out.begin(), n, uint8_t{'x'});
        given_ += n;
        return n;
    }

private:
    size_t given_ = 0;
};

TEST_F(ArchiveFile, AFailedAppendCutsThePartialEntryOff) {
    append("first,", "kept");
    const std::string before = readFile(path());
    FailingSource failing;
    // 5000 bytes are promised and 100 arrive, so the append has to undo a partly written entry.
    EXPECT_THROW(appendEntry(path(), "second,", failing, 5000), win::RuntimeError);
    EXPECT_EQ(readFile(path()), before);

    FailingSource again;
    const std::string fresh = dataFolder() + "/fresh.kv";
    EXPECT_THROW(appendEntry(fresh, "only,", again, 5000), win::RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "a file that did not exist is removed again";
}

// 40000 characters do not fit the signed 16-bit header length, whose largest value is 32767.
TEST_F(ArchiveFile, OversizedHeaderIsRefusedBeforeAnyChange) {
    append("first,", "kept");
    const std::string before = readFile(path());
    MemorySource none({});
    try {
        appendEntry(path(), std::string(40000, 'h'), none, 0);
        // Reached only when nothing was raised; the try block is used so that the error number can
        // be checked as well.
        ADD_FAILURE() << "no error";
    } catch (const win::RuntimeError& e) {
        EXPECT_EQ(e.number(), win::err::Overflow);
    }
    EXPECT_EQ(readFile(path()), before);
}

TEST(ArchiveReaderInMemory, WalksOnlyWellFormedArchives) {
    const struct {
        const char* what;
        std::string bytes;
        // Without a value the walk rejects the bytes. That differs from 0, which a well-formed
        // archive of two zero bytes gives.
        std::optional<int16_t> count;
    } cases[] = {
        {"empty archive", std::string("\x00\x00", 2), 0},
        {"one entry",
         std::string("\x01\x00\x01\x00h\x02\x00\x00\x00"
                     "dd",
                     11),
         1},
        {"nothing at all", "", std::nullopt},
        {"one byte", "x", std::nullopt},
        {"negative count", std::string("\xFE\xFF", 2), std::nullopt},
        {"entry missing", std::string("\x01\x00", 2), std::nullopt},
        {"data cut short",
         std::string("\x01\x00\x01\x00h\x09\x00\x00\x00"
                     "dd",
                     11),
         std::nullopt},
        {"negative data", std::string("\x01\x00\x01\x00h\xFF\xFF\xFF\xFF", 9), std::nullopt},
        {"bytes after", std::string("\x00\x00!", 3), std::nullopt},
    };
    // The rejected cases each break one rule: the count \xFE\xFF is -2, a data length of 9 has two
    // bytes behind it, and a count of 0 is followed by a stray byte.
    for (const auto& c : cases) {
        MemoryInput input(
            std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
        EXPECT_EQ(walkArchive(input), c.count) << c.what;
    }
}

} // namespace
} // namespace archive::test
