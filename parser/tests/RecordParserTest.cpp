/*
 * Drives the record parser through its commands and compares the events it raises with the state a
 * handler can read at that moment. A recorder acts as the host: it owns the parser, listens to it,
 * logs each event and can call back into the parser from inside an event or a yield. Settings are
 * written directly, commands go through runCommand, and errors show up as a number in nErr
 * together with a TKErr event. The error number stays until a test resets it, so tests that
 * provoke several errors set it to 0 in between.
 */
#include "parser/engine/RecordParser.h"

#include "parser/tests/TempText.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace parser {
namespace {

// What the host saw: each event, with the state a Parse handler reads.
struct Seen {
    // Events other than Parse leave the remaining members at their defaults, which lets whole logs
    // be compared with plain("Start") and the like.
    std::string event;
    int64_t recNum = 0;
    int64_t position = 0;
    int64_t numFlds = 0;
    std::string record;
    bool operator==(const Seen&) const = default;
};

Seen plain(const char* event) {
    Seen s;
    s.event = event;
    return s;
}

class Recorder : public ParserListener {
public:
    // The parser is built before the log and the hooks below it and destroyed after them, so
    // neither its constructor nor its destructor may raise an event or yield.
    RecordParser parser{*this};
    std::vector<Seen> seen;
    std::function<void(ParserEvent)> onEvent;
    std::function<void()> onYield;
    int yields = 0;

    void onParserEvent(ParserEvent event) override {
        // Indexed by the event's numeric value, so the order here must match the enumeration.
        static const char* names[] = {"TKErr", "Start", "Parse", "Stop"};
        Seen s = plain(names[static_cast<int>(event)]);
        if (event == ParserEvent::Parse) {
            s = {"Parse", parser.recordNumber(), parser.position(), parser.fieldCount(),
                 parser.record()};
        }
        // Logged before the hook runs: if the hook issues a command that raises another event,
        // that event lands after the one that caused it.
        seen.push_back(s);
        if (onEvent) {
            onEvent(event);
        }
    }
    void yield() override {
        ++yields;
        if (onYield) {
            onYield();
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& s : seen) {
            out.push_back(s.event);
        }
        return out;
    }
    // Stays below fieldCount, since asking for a field out of range would raise TKErr and spoil
    // the log.
    std::vector<std::string> fields() {
        std::vector<std::string> out;
        for (int64_t i = 0; i < parser.fieldCount(); ++i) {
            out.push_back(parser.field(i));
        }
        return out;
    }
};

using Names = std::vector<std::string>;
using Fields = std::vector<std::string>;

TEST(RecordParser, FreshStateAndDefaults) {
    Recorder r;
    const auto& s = r.parser.settings();
    EXPECT_EQ(s.proc, -1);
    EXPECT_EQ(s.delim, ",");
    EXPECT_EQ(s.pairQuotes, 1);
    EXPECT_EQ(s.trimQuotes, 1);
    EXPECT_EQ(s.caseMode, 0);
    EXPECT_EQ(s.nErr, 0);
    EXPECT_EQ(r.parser.recordNumber(), -1);
    EXPECT_EQ(r.parser.fieldCount(), 0);
    EXPECT_EQ(r.parser.position(), 0);
    EXPECT_FALSE(r.parser.isOpen());
}

TEST(RecordParser, FieldsReadThroughFld) {
    struct FldCase {
        const char* record;
        int32_t pair;
        int32_t trim;
        Fields read;
    };
    // A quote pairs with the next quote of the same kind, and the closing one ends the field even
    // without a delimiter: "a""b" gives a and b. A quote with no partner is ordinary text, so a
    // comma after it still splits. Trimming removes quotes that were paired, so with pairing off
    // they stay. Both settings are on at 1; a value of 2 acts as off.
    const FldCase cases[] = {
        {R"(a,"b,c",d)", 1, 1, {"a", "b,c", "d"}},
        {R"(a,"b,c",d)", 1, 0, {"a", R"("b,c")", "d"}},
        {R"(a,"b,c",d)", 0, 1, {"a", R"("b)", R"(c")", "d"}},
        {R"('x',"y")", 1, 1, {"x", "y"}},
        {R"("a""b",c)", 1, 1, {"a", "b", "c"}},
        {R"("",'')", 1, 1, {"", ""}},
        {R"("a')", 1, 1, {R"("a')"}},
        {R"('b")", 1, 1, {R"('b")"}},
        {R"("a',"b)", 1, 1, {"a',", "b"}},
        {R"(',")", 1, 1, {"'", R"(")"}},
        {R"('q','r')", 0, 1, {"'q'", "'r'"}},
        {R"('q','r')", 2, 1, {"'q'", "'r'"}},
        {R"('q','r')", 1, 2, {"'q'", "'r'"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.parser.settings().pairQuotes = c.pair;
        r.parser.settings().trimQuotes = c.trim;
        r.parser.setRecord(c.record);
        EXPECT_EQ(r.fields(), c.read) << c.record << " pair " << c.pair << " trim " << c.trim;
        EXPECT_TRUE(r.seen.empty()) << "writing the record raises no event";
        EXPECT_EQ(r.parser.recordNumber(), -1);
    }
}

// The record is kept as written and converted on each read, while fields are converted once, when
// split. Hence mode 2 changes what record() returns but not the fields, and the unknown mode 7
// gives back the original text. The letter é is left alone in both modes.
TEST(RecordParser, CaseAppliesWhenSplitAndWhenRecordIsRead) {
    Recorder r;
    r.parser.settings().caseMode = 1;
    r.parser.setRecord("aBc,dé");
    EXPECT_EQ(r.fields(), (Fields{"ABC", "Dé"}));
    EXPECT_EQ(r.parser.record(), "ABC,Dé");
    r.parser.settings().caseMode = 2;
    EXPECT_EQ(r.parser.record(), "abc,dé");
    EXPECT_EQ(r.fields(), (Fields{"ABC", "Dé"})) << "fields keep the case they were split with";
    r.parser.settings().caseMode = 7;
    EXPECT_EQ(r.parser.record(), "aBc,dé");
}

TEST(RecordParser, FldOutOfRangeSetsError5) {
    Recorder r;
    r.parser.setRecord("a,b");
    // With two fields the valid indexes are 0 and 1. The last value would turn into 0 if cut to 32
    // bits, and field 0 would then be returned in place of an error.
    for (int64_t bad : {int64_t{-1}, int64_t{2}, int64_t{1} << 40}) {
        r.parser.settings().nErr = 0;
        EXPECT_EQ(r.parser.field(bad), "");
        EXPECT_EQ(r.parser.settings().nErr, 5);
    }
    EXPECT_EQ(r.parser.field(1), "b");
    EXPECT_EQ(r.parser.settings().nErr, 5) << "the engine never clears the error number";
    EXPECT_EQ(r.names(), (Names{"TKErr", "TKErr", "TKErr"}));
}

TEST(RecordParser, WholeRunRaisesStartParseStopWithPositions) {
    test::TempText file("a,b\r\nc\n\nlast");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdRun);
    // Positions are byte offsets of the record's start: "a,b" with CR LF takes 5 bytes, "c" with
    // LF ends at 7, and the empty line ends at 8. That empty line still raises Parse, with no
    // fields, and the last record needs no line feed.
    const std::vector<Seen> expected = {
        plain("Start"),         {"Parse", 0, 0, 2, "a,b"},  {"Parse", 1, 5, 1, "c"},
        {"Parse", 2, 7, 0, ""}, {"Parse", 3, 8, 1, "last"}, plain("Stop"),
    };
    EXPECT_EQ(r.seen, expected);
    EXPECT_FALSE(r.parser.isOpen());
    EXPECT_EQ(r.parser.settings().proc, 1);
    EXPECT_EQ(r.parser.settings().nErr, 0);
}

TEST(RecordParser, StopFromParseEndsTheRun) {
    test::TempText file("1\n2\n3\n4\n");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    // The stop is issued while the run is still inside its Parse event. The run must notice it on
    // return, read no third record and raise Stop once; proc then holds the inner command, 2, and
    // not the 1 that began the run.
    r.onEvent = [&](ParserEvent e) {
        if (e == ParserEvent::Parse && r.parser.recordNumber() == 1) {
            r.parser.runCommand(kCmdStop);
        }
    };
    r.parser.runCommand(kCmdRun);
    EXPECT_EQ(r.names(), (Names{"Start", "Parse", "Parse", "Stop"}));
    EXPECT_FALSE(r.parser.isOpen());
    EXPECT_EQ(r.parser.settings().proc, 2);
    EXPECT_EQ(r.parser.recordNumber(), 1);
}

TEST(RecordParser, StopFromStartReadsNothing) {
    test::TempText file("1\n2\n");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    // The file is already open when Start is raised, so a stop here still closes it and brings a
    // Stop event, with no Parse in between.
    r.onEvent = [&](ParserEvent e) {
        if (e == ParserEvent::Start) {
            r.parser.runCommand(kCmdStop);
        }
    };
    r.parser.runCommand(kCmdRun);
    EXPECT_EQ(r.names(), (Names{"Start", "Stop"}));
}

TEST(RecordParser, RunYieldsAtFixedPointsAndAStopThereEndsIt) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes += std::to_string(i) + "\n";
    }
    test::TempText file(bytes);
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdRun);
    // Two yields in 3000 records hold for an interval from 1001 to 1500; a change of
    // kYieldInterval beyond that needs another count here. The log has 3000 Parse events plus
    // Start and Stop.
    EXPECT_EQ(r.yields, 2);
    EXPECT_EQ(r.seen.size(), 3002u);

    Recorder s;
    s.parser.settings().fileName = file.path().string();
    s.onYield = [&] { s.parser.runCommand(kCmdStop); };
    s.parser.runCommand(kCmdRun);
    // The first yield comes after kYieldInterval records, so stopping there leaves Start, that
    // many Parse events and Stop.
    EXPECT_EQ(s.seen.size(), 1u + RecordParser::kYieldInterval + 1u);
    EXPECT_EQ(s.seen.back().event, "Stop");
}

TEST(RecordParser, OpenFailuresSetError1) {
    test::TempText file("x\n");
    // A missing file, a folder and an empty name must all fail alike, for a run and for a single
    // step. Start and Stop are not raised, as no file was opened.
    for (std::string name :
         {(file.dir() / "missing.txt").string(), file.dir().string(), std::string()}) {
        for (int32_t command : {kCmdRun, kCmdStep}) {
            Recorder r;
            r.parser.settings().fileName = name;
            r.parser.runCommand(command);
            EXPECT_EQ(r.names(), Names{"TKErr"}) << name << " command " << command;
            EXPECT_EQ(r.parser.settings().nErr, 1);
            EXPECT_FALSE(r.parser.isOpen());
        }
    }
}

TEST(RecordParser, ResolverFailureIsAnOpenFailure) {
    struct Throwing : ParserListener {
        void onParserEvent(ParserEvent) override {}
    } listener;
    // The second constructor argument turns the file name into a path. Its exception must be
    // caught inside runCommand and become error 1, or it would escape into the host.
    RecordParser parser(listener, [](const std::string&) -> std::filesystem::path {
        throw std::runtime_error("no such drive");
    });
    parser.settings().fileName = "Q:\\x.txt";
    parser.runCommand(kCmdRun);
    EXPECT_EQ(parser.settings().nErr, 1);
}

TEST(RecordParser, StepModeToTheEndAndOpenAgain) {
    test::TempText file("a,b\nc\n");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdStep);
    EXPECT_TRUE(r.parser.isOpen());
    EXPECT_EQ(r.parser.recordNumber(), 0);
    EXPECT_EQ(r.fields(), (Fields{"a", "b"}));
    r.parser.runCommand(kCmdStep);
    EXPECT_EQ(r.parser.recordNumber(), 1);
    EXPECT_EQ(r.parser.position(), 4);
    EXPECT_TRUE(r.seen.empty()) << "steps raise neither Start nor Parse";
    // The third step finds no record: it raises Stop and closes the file but leaves the record
    // number at 1. The step after that opens the file afresh and starts again at record 0.
    r.parser.runCommand(kCmdStep);
    EXPECT_EQ(r.names(), Names{"Stop"});
    EXPECT_FALSE(r.parser.isOpen());
    EXPECT_EQ(r.parser.recordNumber(), 1);
    r.parser.runCommand(kCmdStep);
    EXPECT_TRUE(r.parser.isOpen());
    EXPECT_EQ(r.parser.recordNumber(), 0);
    EXPECT_EQ(r.parser.record(), "a,b");
}

TEST(RecordParser, CommandsAgainstAnOpenFile) {
    test::TempText file("a\nb\n");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdStep);
    // A run is refused with error 3 while a file is open, and the step in progress keeps its file
    // and its record.
    r.parser.runCommand(kCmdRun);
    EXPECT_EQ(r.parser.settings().nErr, 3);
    EXPECT_TRUE(r.parser.isOpen());
    EXPECT_EQ(r.parser.recordNumber(), 0);

    // The new name is stored in spite of error 4, but it has no effect on the file already open:
    // the next step reads "b" from the old one.
    r.parser.setFileName("other.txt");
    EXPECT_EQ(r.parser.settings().nErr, 4);
    EXPECT_EQ(r.parser.settings().fileName, "other.txt");
    EXPECT_TRUE(r.parser.isOpen());
    r.parser.runCommand(kCmdStep);
    EXPECT_EQ(r.parser.record(), "b") << "the open file stays in use";

    // Numbers that stand for no command are stored in proc and otherwise ignored, without an error
    // or an event.
    for (int32_t other : {0, 4, -1, 99}) {
        r.parser.runCommand(other);
        EXPECT_EQ(r.parser.settings().proc, other);
        EXPECT_TRUE(r.parser.isOpen());
    }
    r.parser.runCommand(kCmdStop);
    EXPECT_EQ(r.names(), (Names{"TKErr", "TKErr", "Stop"}));
    r.parser.runCommand(kCmdStop);
    EXPECT_EQ(r.seen.size(), 3u) << "stop without an open file does nothing";
    r.parser.setFileName("again.txt");
    EXPECT_EQ(r.parser.settings().nErr, 4) << "no error once closed";
}

TEST(RecordParser, PositionMovesTheReader) {
    test::TempText file("one\ntwo\nthree\n"); // 14 bytes
    Recorder r;
    r.parser.setPosition(0);
    EXPECT_EQ(r.parser.settings().nErr, 6) << "no file open";
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdStep);
    r.parser.settings().nErr = 0;
    // The file has 14 bytes, so 0 to 14 is the accepted range and 15 is the first value too large.
    for (int64_t bad : {int64_t{-1}, int64_t{15}}) {
        r.parser.setPosition(bad);
        EXPECT_EQ(r.parser.settings().nErr, 6) << bad;
        r.parser.settings().nErr = 0;
    }
    // Offset 8 is the start of "three", after two lines of 4 bytes each. The record number counts
    // reads and not lines, so that record becomes number 1 although it is the third line.
    r.parser.setPosition(8);
    EXPECT_EQ(r.parser.position(), 0) << "kept until the next read";
    EXPECT_EQ(r.parser.recordNumber(), 0);
    r.parser.runCommand(kCmdStep);
    EXPECT_EQ(r.parser.record(), "three");
    EXPECT_EQ(r.parser.position(), 8);
    EXPECT_EQ(r.parser.recordNumber(), 1);

    // The end of the file is a legal position; the next step finds nothing there and ends with
    // Stop.
    r.parser.setPosition(14);
    EXPECT_EQ(r.parser.settings().nErr, 0) << "the file's length is accepted";
    r.parser.runCommand(kCmdStep);
    EXPECT_EQ(r.names(), (Names{"TKErr", "TKErr", "TKErr", "Stop"}));
    EXPECT_FALSE(r.parser.isOpen());
}

TEST(RecordParser, PositionFromParseRereadsARecord) {
    test::TempText file("a\nb\n");
    Recorder r;
    r.parser.settings().fileName = file.path().string();
    r.onEvent = [&](ParserEvent e) {
        // Offset 2 is the start of "b". When read again it has record number 2, so the condition
        // holds once; a test on the record's text would send the reader back for ever.
        if (e == ParserEvent::Parse && r.parser.recordNumber() == 1) {
            r.parser.setPosition(2);
        }
    };
    r.parser.runCommand(kCmdRun);
    std::vector<std::string> records;
    for (const auto& s : r.seen) {
        records.push_back(s.event + ":" + s.record);
    }
    EXPECT_EQ(records, (Names{"Start:", "Parse:a", "Parse:b", "Parse:b", "Stop:"}));
}

TEST(RecordParser, NoMemoryForFieldsSkipsThatParse) {
    test::TempText file("a,b\n" + std::string(30, ',') + "\nc\n");
    Recorder r;
    // The second line needs more than 20 entries, so TKErr takes the place of its Parse event. The
    // run goes on, and "c" is parsed as usual.
    r.parser.fieldList().setEntryLimit(20);
    r.parser.settings().fileName = file.path().string();
    r.parser.runCommand(kCmdRun);
    EXPECT_EQ(r.names(), (Names{"Start", "Parse", "TKErr", "Parse", "Stop"}));
    EXPECT_EQ(r.parser.settings().nErr, 7);

    // A delimiter at the very end opens no further field, so the semicolons and the comma make one
    // field, well under the limit of 20.
    r.parser.setRecord(std::string(25, ';') + ",");
    EXPECT_EQ(r.parser.fieldCount(), 1) << "25 semicolons are one field";
    r.parser.setRecord(std::string(25, ','));
    EXPECT_EQ(r.parser.fieldCount(), 20) << "the fields taken before the failure stay counted";
}

} // namespace
} // namespace parser
