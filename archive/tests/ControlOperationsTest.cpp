// Compress, Files and Decompress through the control's dispatch surface: round trips, the
// archive's bytes, every numbered error, passwords, entry selection, StopOperation, the Busy
// guard, progress objects, Web, the scrambling key setting and the mended faults.

#include "archive/engine/ByteStreams.h"
#include "archive/format/ArchiveWriter.h"
#include "archive/format/EntryHeader.h"
#include "archive/format/ScrambleKey.h"
#include "archive/format/Scrambler.h"
#include "archive/tests/ControlTestSupport.h"
#include "platform/kernel/MessageYield.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <fstream>
#include <random>

namespace archive::test {
namespace {

using container::Variant;

using testkit::errorOf;

// Six words in random order give text that repeats a lot and so compresses. The seed makes it
// repeatable, and the final resize cuts the last word to reach the exact size.
std::string randomText(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    const char* words[] = {"alpha ", "beta ", "gamma ", "delta\n", "epsilon ", "zeta "};
    std::string out;
    while (out.size() < size) {
        out += words[rng() % 6];
    }
    out.resize(size);
    return out;
}

// Random codes with hardly any repetition, the opposite case to randomText for the compressor.
std::string randomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out) {
        c = static_cast<char>(rng());
    }
    return out;
}

// The count is the first two bytes, low byte first, as a signed number. The casts to uint8_t keep
// a low byte above 127 from spreading its sign into the high byte, and at() raises for a file too
// short to hold a count.
int16_t countOf(const std::string& archive) {
    return static_cast<int16_t>(static_cast<uint8_t>(archive.at(0)) |
                                (static_cast<uint8_t>(archive.at(1)) << 8));
}

// Drives the control by property and method names, as a host would. Controls in one test share the
// same folder, archive name, output name and progress recorder, so one control can extract what
// another packed.
class ControlOperations : public SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        // Created anew for each test. Within a test the reports of successive runs pile up unless
        // the test clears them.
        progress = std::make_shared<ProgressRecorder>();
    }

    // A control ready to compress into <data>/pack.kv and extract into <data>/out.bin.
    void prepare(HostedArchive& c) {
        c->let("Destination", dataFolder());
        // Given without an extension; the control adds .kv, which is why archivePath ends in
        // pack.kv.
        c->let("OutPutFile", "pack");
        c->let("DecompressedFile", "out.bin");
        c->set("Progress", progress);
    }
    std::string archivePath() const { return dataFolder() + "/pack.kv"; }
    std::string outputPath() const { return dataFolder() + "/out.bin"; }

    void compress(HostedArchive& c, const std::string& sources) {
        // For Compress this property is a comma-separated list of source files; for Files and
        // Decompress the same property names the archive.
        c->let("SourceFile", sources);
        c->call("Compress");
    }
    void files(HostedArchive& c, int16_t entry) {
        std::vector<Variant> args{Variant(entry)};
        c->call("Files", args);
    }
    void decompressFrom(HostedArchive& c) {
        // After a compress SourceFile still names the sources, so it must be pointed at the
        // archive before extracting.
        c->let("SourceFile", archivePath());
        c->call("Decompress");
    }

    std::shared_ptr<ProgressRecorder> progress;
};

TEST_F(ControlOperations, CompressesListsAndExtractsEntries) {
    const std::string text = randomText(20000, 1);
    const std::string binary = randomBytes(5000, 2);
    const std::string a = writeScratch("a.txt", text);
    const std::string b = writeScratch("b.bin", binary);
    HostedArchive c;
    prepare(c);
    compress(c, a + "," + b);
    // Completion is counted once for the Compress call, not once for each of the two sources.
    EXPECT_EQ(c.completedCount(), 1);
    EXPECT_EQ(progress->values.back(), 100);

    c->let("SourceFile", archivePath());
    files(c, 1);
    EXPECT_EQ(c->get("MaxFiles").toLong(), 2);
    const std::string props = c->get("FileProperties").toString();
    // date,ratio,compressed size,size,name,level
    const size_t dateEnd = props.find(',');
    ASSERT_NE(dateEnd, std::string::npos);
    EXPECT_GT(dateEnd, 0u);
    const std::string rest = props.substr(dateEnd + 1);
    const std::string archive = readFile(archivePath());
    // Only the end of the list is compared, since the ratio and compressed size before it depend
    // on the compressor. 20000 is the length of the text.
    EXPECT_TRUE(rest.ends_with(",20000,a.txt,512")) << rest;
    EXPECT_FALSE(c->get("Protected").toBool());

    // Files selects entry 2 and Decompress then extracts it. Listing adds no completion, so the
    // count goes from 1 to 2 through Decompress alone.
    files(c, 2);
    c->call("Decompress");
    EXPECT_EQ(readFile(outputPath()), binary);
    EXPECT_EQ(c.completedCount(), 2);

    // Goes back to an earlier entry with the same output name, so out.bin must change from the
    // 5000 binary bytes to the text.
    files(c, 1);
    c->call("Decompress");
    EXPECT_EQ(readFile(outputPath()), text) << "an existing output is replaced";
}

TEST_F(ControlOperations, ArchiveBytesFollowTheLayout) {
    const std::string a = writeScratch("a.txt", "abcabcabcabc");
    const std::string empty = writeScratch("empty.txt", "");
    HostedArchive c;
    prepare(c);
    compress(c, a + "," + empty);
    const std::string archive = readFile(archivePath());
    EXPECT_EQ(countOf(archive), 2);

    // The header length follows the two count bytes, low byte first; the header itself therefore
    // starts at offset 4.
    const size_t headerLength = static_cast<uint8_t>(archive[2]) | (archive[3] << 8);
    const std::string header = archive.substr(4, headerLength);
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 8) << "no comma in the signature";
    // The signature fills characters 0 to 7. Character 8 is its comma and character 9 the comma of
    // the empty password.
    EXPECT_EQ(header.substr(8, 2), ",,") << "an entry without password";
    // 12 bytes shrink to 9, and 9 / 12 * 100 gives 75%.
    EXPECT_TRUE(header.substr(10).starts_with("512,a.txt,12,9,75%,")) << header.substr(10);
    // The 4 added after the header skips the data length field, leaving the nine bytes of
    // compressed data.
    const std::string data = archive.substr(4 + headerLength + 4, 9);
    // The literal is split after \x05 because the a, b and c that follow are hex digits and would
    // join the escape.
    EXPECT_EQ(data, std::string("\x05"
                                "abcabc\xA0\x06",
                                9));

    c->let("SourceFile", archivePath());
    // An empty source still becomes an entry of its own, with both sizes 0 and the ratio 0%.
    files(c, 2);
    EXPECT_TRUE(c->get("FileProperties").toString().find(",0%,0,0,empty.txt,512") !=
                std::string::npos);
    c->call("Decompress");
    EXPECT_EQ(readFile(outputPath()), "");
}

// Each case starts from a control that would succeed and spoils one thing, so the expected number
// can come from that alone.
TEST_F(ControlOperations, NumberedErrorsOfTheMethods) {
    const std::string a = writeScratch("a.txt", "hello hello hello");
    // Packs one entry for the Decompress and Files cases to read. Its count of 1 makes entry 2 the
    // first one out of range.
    HostedArchive made;
    prepare(made);
    compress(made, a);

    const struct {
        const char* what;
        // Runs after prepare and after SourceFile is set, so that it can override either of them.
        std::function<void(HostedArchive&)> setup;
        const char* method;
        int number;
        // 7600 is raised for two different reasons, so the number alone does not tell which check
        // fired. Null skips the comparison.
        const char* text;
    } cases[] = {
        {"Compress with Compression False", [](HostedArchive& c) { c->let("Compression", false); },
         "Compress", 7100, "Cannot compress when 'Compression = False'"},
        {"Compress without sources", [](HostedArchive& c) { c->let("SourceFile", ""); }, "Compress",
         7250, "No files specified to compress"},
        {"Compress onto its source",
         [this](HostedArchive& c) { c->let("SourceFile", dataFolder() + "/pack"); }, "Compress",
         7600, "SourceFile cannot equal OutputFile or vice versa"},
        {"Compress without destination",
         [](HostedArchive& c) {
             // Clears the destination that prepare set. SourceFile is filled in again afterwards,
             // because an empty one would raise 7250 instead.
             c->initProperties();
             c->let("SourceFile", "x");
         },
         "Compress", 7300, "Destination not specified"},
        {"Decompress with Compression False",
         [](HostedArchive& c) { c->let("Compression", false); }, "Decompress", 7150,
         "Cannot decompress when 'Compression = False'"},
        {"Decompress without archive", [](HostedArchive& c) { c->let("SourceFile", ""); },
         "Decompress", 7550, "No Archive specified to Decompress"},
        {"Decompress without output name", [](HostedArchive& c) { c->let("DecompressedFile", ""); },
         "Decompress", 7500, "No file specified for property: DecompressedFile"},
        {"Decompress a protected entry without password",
         [](HostedArchive& c) { c->let("Protected", true); }, "Decompress", 7600,
         "Cannot decompress a protected archive without a valid password"},
        {"Files without archive", [](HostedArchive& c) { c->let("SourceFile", ""); }, "Files", 7400,
         "No archive in property: SourceFile"},
        {"Files past the count", [](HostedArchive&) {}, "Files2", 7450,
         "Index is greater than Maxfiles"},
        {"Compress with StopOperation", [](HostedArchive& c) { c->let("StopOperation", true); },
         "Compress", 7650, "Cannot compress/decompress when property: StopOperation = True"},
        {"Decompress with StopOperation", [](HostedArchive& c) { c->let("StopOperation", true); },
         "Decompress", 7650, "Cannot compress/decompress when property: StopOperation = True"},
        {"Decompress a missing archive",
         [this](HostedArchive& c) { c->let("SourceFile", dataFolder() + "/none.kv"); },
         "Decompress", 53, nullptr},
    };
    for (const auto& k : cases) {
        HostedArchive c;
        prepare(c);
        c->let("SourceFile", k.method == std::string("Compress") ? a : archivePath());
        k.setup(c);
        const testkit::RaisedError f = errorOf([&] {
            // Files2 is a label of this table and not a method of the control: it means Files
            // called with entry 2.
            if (k.method == std::string("Files2")) {
                files(c, 2);
            } else if (k.method == std::string("Files")) {
                files(c, 1);
            } else {
                c->call(k.method);
            }
        });
        EXPECT_EQ(f.number, k.number) << k.what;
        if (k.text != nullptr) {
            EXPECT_EQ(f.text, k.text) << k.what;
        }
    }
    // Every case names the same output archive, so an append by any of the failed calls would show
    // here as a count above 1.
    EXPECT_EQ(countOf(readFile(archivePath())), 1) << "no failed call wrote to the archive";
}

TEST_F(ControlOperations, PasswordsGuardProtectedEntries) {
    const std::string secret = randomText(3000, 3);
    const std::string a = writeScratch("a.txt", secret);
    HostedArchive writer;
    prepare(writer);
    // A scrambled password may hold a comma, which shifts the header's fields; this one has none.
    ASSERT_EQ(scrambleText("sesame", writer->scrambleKey()).find(','), std::string::npos);
    writer->let("Password", "sesame");
    compress(writer, a);

    HostedArchive reader;
    prepare(reader);
    reader->let("SourceFile", archivePath());
    // Without a Files call the entry's own password field still applies.
    EXPECT_EQ(errorOf([&] { reader->call("Decompress"); }).number, 7600);
    EXPECT_FALSE(std::filesystem::exists(outputPath()));

    files(reader, 1);
    // The control took this from the entry: Files found a password field that was not empty.
    EXPECT_TRUE(reader->get("Protected").toBool());
    reader->let("Password", "wrong");
    EXPECT_EQ(errorOf([&] { reader->call("Decompress"); }).number, 7600);
    // The refused attempt does not spoil the control. The selected entry stays, and the right
    // password is enough to extract it.
    reader->let("Password", "sesame");
    reader->call("Decompress");
    EXPECT_EQ(readFile(outputPath()), secret);
}

TEST_F(ControlOperations, FilesChoosesTheEntryDecompressExtracts) {
    // All three texts are 12 characters long, so only their content can show which entry was
    // extracted.
    const std::string sources = writeScratch("one.txt", "first entry ") + "," +
                                writeScratch("two.txt", "second entry") + "," +
                                writeScratch("three.txt", "third entry!");
    HostedArchive writer;
    prepare(writer);
    compress(writer, sources);

    const struct {
        int16_t filesCall; // -1: no Files call
        const char* expected;
    } cases[] = {
        {3, "third entry!"}, {-1, "first entry "}, {0, "first entry "}, {2, "second entry"}};
    for (const auto& k : cases) {
        // A new control for each case, so that the entry chosen by an earlier Files call cannot
        // carry over.
        HostedArchive c;
        prepare(c);
        c->let("SourceFile", archivePath());
        if (k.filesCall >= 0) {
            files(c, k.filesCall);
        }
        c->call("Decompress");
        EXPECT_EQ(readFile(outputPath()), k.expected) << k.filesCall;
        // Holds for the case without a Files call too, so Decompress fills in MaxFiles itself.
        EXPECT_EQ(c->get("MaxFiles").toLong(), 3);
    }
}

TEST_F(ControlOperations, TemporaryFilesNeverTouchExistingFiles) {
    // A file in the Windows directory named like the source, and one named like the old fixed
    // extraction name.
    const std::string windows = win::hostPath(win::windowsDirectory()).string();
    std::ofstream(windows + "/notes.txt") << "keep me";
    std::ofstream(windows + "/DecompressedFile") << "keep me too";
    // Taken after the two files are planted, so the comparison at the end expects both of them and
    // nothing more.
    const auto before = windowsDirectoryFiles();

    const std::string notes = writeScratch("notes.txt", randomText(9000, 4));
    HostedArchive c;
    prepare(c);
    compress(c, notes);
    // Packing and extracting are both run before the folder is examined, so a temporary file from
    // either would be noticed.
    decompressFrom(c);
    EXPECT_EQ(readFile(outputPath()), readFile(notes));
    EXPECT_EQ(readFile(windows + "/notes.txt"), "keep me");
    EXPECT_EQ(readFile(windows + "/DecompressedFile"), "keep me too");
    auto after = windowsDirectoryFiles();
    // Both lists are sorted because the order of a folder listing is not fixed.
    std::sort(after.begin(), after.end());
    auto expected = before;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "no temporary file is left behind";
}

TEST_F(ControlOperations, RefusesToAppendToAFileThatIsNotAnArchive) {
    const std::string a = writeScratch("a.txt", "some text to pack");
    // Each text fails the walk at a different point. The last one reads as a count of 19280
    // (0x4B50) followed by a header length of 1027 (0x0403), far more than the file holds.
    const std::string cases[] = {
        std::string("x"),           // shorter than a count
        std::string("\xFF\xFF", 2), // negative count
        std::string("\x01\x00\x05\x00"
                    "abc",
                    7),                                      // header past the end
        std::string("\x00\x00trailing", 10),                 // bytes after the last entry
        std::string("PK\x03\x04 this is some other format"), // a foreign file
    };
    for (const std::string& bytes : cases) {
        writeScratch("pack.kv", bytes);
        HostedArchive c;
        prepare(c);
        const testkit::RaisedError f = errorOf([&] { compress(c, a); });
        EXPECT_EQ(f.number, 7350);
        EXPECT_EQ(f.text, "Fatal error, archive not compatible");
        EXPECT_EQ(readFile(archivePath()), bytes) << "the file keeps every byte";
    }
    // A full archive refuses a further entry with Overflow.
    writeScratch("pack.kv", std::string("\xFF\x7F", 2));
    std::string full = readFile(archivePath());
    HostedArchive c;
    prepare(c);
    // 32767 empty entries: header length 0, data length 0.
    std::ofstream(archivePath(), std::ios::binary | std::ios::app) << std::string(6 * 32767, '\0');
    full = readFile(archivePath());
    // The file walks as an archive, so 7350 does not apply and the full count is what refuses the
    // entry.
    EXPECT_EQ(errorOf([&] { compress(c, a); }).number, win::err::Overflow);
    EXPECT_EQ(readFile(archivePath()), full);
}

TEST_F(ControlOperations, DamagedLengthsFailWithPlatformErrors) {
    const std::string a = writeScratch("a.txt", randomText(4000, 5));
    HostedArchive writer;
    prepare(writer);
    compress(writer, a);
    const std::string good = readFile(archivePath());
    const size_t headerLength = static_cast<uint8_t>(good[2]) | (good[3] << 8);
    // Count, header length and header come first; the data length follows directly.
    const size_t dataLengthAt = 4 + headerLength;

    // Overwrites as many bytes as it is given, so the file keeps its length and only the chosen
    // field is wrong.
    auto patched = [&](size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
        // 0 means no error. Files reads as far as the header, so damage in the data length or the
        // data goes unnoticed until Decompress.
        int files;      // error of Files(1)
        int decompress; // error of Decompress
    } cases[] = {
        {"negative header length", patched(2, std::string("\x00\x80", 2)), 5, 5},
        {"header past the end", patched(2, std::string("\xF0\x7F", 2)), 62, 62},
        {"negative data length", patched(dataLengthAt, std::string("\x00\x00\x00\x80", 4)), 0, 5},
        {"data past the end", patched(dataLengthAt, std::string("\x00\x00\x00\x7F", 4)), 0, 62},
        {"cut short", good.substr(0, good.size() - 10), 0, 62},
        {"count only", good.substr(0, 2), 62, 62},
    };
    for (const auto& k : cases) {
        writeScratch("pack.kv", k.bytes);
        HostedArchive c;
        prepare(c);
        c->let("SourceFile", archivePath());
        EXPECT_EQ(errorOf([&] { files(c, 1); }).number, k.files) << k.what;
        EXPECT_EQ(errorOf([&] { c->call("Decompress"); }).number, k.decompress) << k.what;
        // A failed extraction must leave no output behind, even where the header was good and only
        // the data broke off.
        EXPECT_FALSE(std::filesystem::exists(outputPath())) << k.what;
    }
}

TEST_F(ControlOperations, StopOperationFromAHandlerAbandonsTheRun) {
    const std::string big = writeScratch("big.txt", randomText(200000, 6));
    const std::string small = writeScratch("small.txt", "small");
    HostedArchive c;
    prepare(c);
    // Stops at the fifth yield of an engine run: inside the big file (the small one has one).
    int engineYields = 0;
    win::ScopedMessagePump pump([&] {
        // The busy test comes first, so yields outside a run are not counted. The count equals 5
        // once, and later yields go past it without stopping anything.
        if (c->busy() && ++engineYields == 5) {
            c->let("StopOperation", true);
        }
    });
    compress(c, small + "," + big + "," + small);
    // The first small file was appended before the stop. The big one is dropped whole, and the
    // small one after it is not started.
    EXPECT_EQ(countOf(readFile(archivePath())), 1) << "only the file before the stop";
    EXPECT_EQ(c.completedCount(), 0);
    EXPECT_TRUE(c->get("StopOperation").toBool()) << "the control never resets it";

    // The flag has to be cleared by the caller, or the next Compress would raise 7650.
    c->let("StopOperation", false);
    c->let("SourceFile", big);
    // Runs to its end, since the counter is already past 5, and adds the big file as entry 2.
    c->call("Compress");
    // The pump is still installed. Starting again from 0 makes the extraction below stop at its
    // own fifth yield.
    engineYields = 0;
    c->let("SourceFile", archivePath());
    files(c, 2);
    writeScratch("out.bin", "an earlier output");
    c->call("Decompress");
    EXPECT_EQ(readFile(outputPath()), "an earlier output") << "an abandoned run changes nothing";
}

TEST_F(ControlOperations, BusyKeepsASecondRunFromStarting) {
    const std::string big = writeScratch("big.txt", randomText(100000, 7));
    HostedArchive c;
    prepare(c);
    int nested = 0;
    win::ScopedMessagePump pump([&] {
        // The nested call is made once, on the first yield of the run; without the counter each
        // yield would try again.
        if (c->busy() && nested++ == 0) {
            // A call during a run returns an empty value and raises nothing.
            EXPECT_EQ(c->call("Compress"), Variant());
        }
    });
    compress(c, big);
    // Proves that the nested call took place; without it the checks below would pass even if the
    // pump never ran.
    EXPECT_EQ(nested > 0, true);
    // One entry means the nested call packed nothing, although SourceFile named a valid source.
    EXPECT_EQ(countOf(readFile(archivePath())), 1);
    EXPECT_FALSE(c->busy());
}

TEST_F(ControlOperations, ProgressObjectsAndTheirErrors) {
    const std::string a = writeScratch("a.txt", randomText(6000, 8));
    {
        // The archive made in this block is also the one that the extracting cases of the table
        // read.
        HostedArchive c;
        prepare(c);
        c->let("UsingClass", true);
        compress(c, a);
        EXPECT_FALSE(progress->values.empty());
        // Drops the reports from compressing, so that what is found afterwards comes from
        // extracting.
        progress->values.clear();
        decompressFrom(c);
        EXPECT_FALSE(progress->values.empty()) << "extraction reports through Value too";
    }
    const struct {
        const char* what;
        container::ObjectRef object;
        // False reports through the object's default member, true through its member named Value.
        bool usingClass;
        const char* method;
        // A missing object gives 91 both ways. A missing member gives 438 when compressing but
        // 7200 when extracting.
        int number;
    } cases[] = {
        {"no object, compressing", nullptr, false, "Compress", 91},
        {"no object, extracting", nullptr, false, "Decompress", 91},
        {"no default member, compressing", std::make_shared<CaptionOnly>(), false, "Compress", 438},
        {"no Value member, compressing", std::make_shared<CaptionOnly>(), true, "Compress", 438},
        {"no default member, extracting", std::make_shared<CaptionOnly>(), false, "Decompress",
         7200},
        {"no Value member, extracting", std::make_shared<CaptionOnly>(), true, "Decompress", 7200},
    };
    for (const auto& k : cases) {
        HostedArchive c;
        prepare(c);
        c->set("Progress", k.object);
        c->let("UsingClass", k.usingClass);
        c->let("SourceFile", k.method == std::string("Compress") ? a : archivePath());
        EXPECT_EQ(errorOf([&] { c->call(k.method); }).number, k.number) << k.what;
        // A run that failed must release the guard, or the control would silently ignore later
        // calls.
        EXPECT_FALSE(c->busy()) << k.what;
    }
}

// The host may hand the control another progress object while a run yields; "Value" is then
// that object's own member, whatever identifier it has there.
TEST_F(ControlOperations, ProgressObjectReplacedDuringARun) {
    const std::string a = writeScratch("a.txt", randomText(30000, 9));
    HostedArchive c;
    prepare(c);
    c->let("UsingClass", true);
    compress(c, a);
    // Has a caption as its default member and a separate Value, so a report sent to the wrong
    // member would overwrite the caption.
    const auto other = std::make_shared<CaptionAndValue>();
    int yields = 0;
    // Installed after the archive is made, so the third yield counted here belongs to the
    // extraction.
    win::ScopedMessagePump pump([&] {
        if (c->busy() && ++yields == 3) {
            c->set("Progress", other);
        }
    });
    progress->values.clear();
    decompressFrom(c);
    // The exchange happens at the third yield, when two reports have already gone to the first
    // object.
    EXPECT_EQ(progress->values.size(), 2u) << "reports before the change";
    EXPECT_FALSE(other->values.empty()) << "reports after it";
    EXPECT_EQ(other->caption, "ready") << "the default member is not Value here";
}

TEST_F(ControlOperations, WebRefusesSystemFiles) {
    const std::string ini = writeScratch("Win.ini", "[windows]\nload=\n");
    const std::string text = writeScratch("readme.txt", "a plain file");
    HostedArchive c;
    prepare(c);
    c->let("Web", true);
    compress(c, ini + "," + text);
    // Win.ini is passed over without an error and readme.txt is still packed, so the run counts as
    // completed.
    EXPECT_EQ(countOf(readFile(archivePath())), 1);
    EXPECT_EQ(c.completedCount(), 1);

    c->let("DecompressedFile", "SYSTEM.INI");
    c->let("SourceFile", archivePath());
    // Refused because of the output name. The call raises nothing, so the missing file and the
    // unchanged completion count are the only signs.
    c->call("Decompress");
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "/SYSTEM.INI"));
    EXPECT_EQ(c.completedCount(), 1);
}

TEST_F(ControlOperations, ScrambleKeyComesFromTheLibrarySetting) {
    const std::string a = writeScratch("a.txt", "keyed");
    // Has to be written before the control is created, since that is when the key is read.
    win::setRegistryText(win::HKEY_LOCAL_MACHINE, kScrambleKeyRegistryPath, kScrambleKeyValueName,
                         "another key");
    {
        HostedArchive c;
        EXPECT_EQ(c->scrambleKey(), "another key");
        prepare(c);
        c->let("Password", "pw");
        compress(c, a);
        c->let("SourceFile", archivePath());
        files(c, 1);
        c->call("Decompress");
        // Signature and password are both scrambled with the registry's key, so the round trip
        // works while one control does both halves.
        EXPECT_EQ(readFile(outputPath()), "keyed");
    }
    // An empty value counts as absent, so the next control uses the built-in key.
    win::setRegistryText(win::HKEY_LOCAL_MACHINE, kScrambleKeyRegistryPath, kScrambleKeyValueName,
                         "");
    HostedArchive other;
    EXPECT_EQ(other->scrambleKey(), defaultScrambleKey());
    prepare(other);
    other->let("SourceFile", archivePath());
    // Under a different key the signature does not match, and the archive is refused with the same
    // number as a file that is no archive at all.
    EXPECT_EQ(errorOf([&] { files(other, 1); }).number, 7350);

    win::setRegistryText(win::HKEY_LOCAL_MACHINE, kScrambleKeyRegistryPath, kScrambleKeyValueName,
                         std::string(300, 'k'));
    HostedArchive longKey;
    // 300 characters are cut to the limit of 255, without an error.
    EXPECT_EQ(longKey->scrambleKey(), std::string(255, 'k'));
}

TEST_F(ControlOperations, HeaderFieldsShiftAtCommasInNames) {
    HostedArchive c;
    prepare(c);
    compress(c, writeScratch("plain.txt", "no password here"));
    c->let("SourceFile", archivePath());
    // Set by hand for an entry that has no password, to see whether Files would clear it.
    c->let("Protected", true);
    files(c, 1);
    EXPECT_TRUE(c->get("Protected").toBool()) << "an empty password field leaves it";

    // A source list cannot name such a file, but another writer may: one comma in the name
    // shifts the fields by one and hands the date text to Level as a ninth field.
    HeaderFields fields;
    // The signature must be valid under this control's key, or Files would stop with 7350 before
    // it reached the shifted fields.
    fields.scrambledSignature = scrambleText(kSignature, c->scrambleKey());
    fields.level = 512;
    fields.name = "a,b.txt";
    fields.date = "1/2/99 3:04:05 PM";
    MemorySource none({});
    const std::string comma = dataFolder() + "/comma.kv";
    // The header splits into nine fields: signature, empty password, 512, a, b.txt, 0, 0, 0% and
    // the date. No data is written, which fits the sizes of 0.
    appendEntry(comma, buildHeader(fields), none, 0);
    c->let("SourceFile", comma);
    // The date text arrives where a number is expected, so the conversion fails.
    EXPECT_EQ(errorOf([&] { files(c, 1); }).number, win::err::TypeMismatch);
    // The list runs from the last applied field back to the first, here field 8 (0%) down to field
    // 3 (512). The comma at the end remains because the error came before the list was finished; a
    // complete one ends with the level.
    EXPECT_EQ(c->get("FileProperties").toString(), "0%,0,0,b.txt,a,512,")
        << "fields 3 to 8 were applied before the ninth failed";
}

TEST_F(ControlOperations, CustomExtensionNamesTheArchive) {
    HostedArchive c;
    prepare(c);
    c->let("UseExtension", true);
    // The extension is given with its dot and is used as spelled. Both properties are set before
    // Compress, which forms the archive's name.
    c->let("Extension", ".ZIP");
    compress(c, writeScratch("a.txt", "zip it"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() + "/pack.ZIP"));
    // The custom extension replaces .kv, so no second archive appears under the usual name.
    EXPECT_FALSE(std::filesystem::exists(archivePath()));
}

} // namespace
} // namespace archive::test
