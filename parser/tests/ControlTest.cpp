/*
 * Drives a hosted control by member name and dispatch id, as a host program would, and checks the
 * values it returns, the run-time errors it raises and the log of what its site saw. The log mixes
 * events such as "Parse" with "changed:Name" notices, so comparing whole logs checks their order
 * too. Two kinds of failure are kept apart: a bad call raises a run-time error that errorOf
 * catches, while a parser failure fires TKErr and leaves its number in NErr. Tests that care only
 * about later entries clear the log after their setup writes.
 */
#include "container/Host.h"
#include "container/PropertyBag.h"
#include "parser/tests/ControlFixture.h"
#include "parser/tests/TempText.h"
#include "platform/kernel/RuntimeError.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace parser::test {
namespace {

using container::InvokeKind;
using container::PropertyBag;
using container::Variant;
using Log = std::vector<std::string>;

using testkit::errorOf;

TEST_F(ControlTest, NewInstanceDefaults) {
    EXPECT_EQ(getLong("Proc"), -1);
    EXPECT_EQ(obj().get("Delim").toString(), ",");
    EXPECT_EQ(getLong("PairQuotes"), 1);
    EXPECT_EQ(getLong("TrimQuotes"), 1);
    EXPECT_EQ(getLong("Case"), 0);
    EXPECT_EQ(getLong("NErr"), 0);
    EXPECT_EQ(obj().get("TKFilename").toString(), "");
    EXPECT_EQ(getLong("RecNum"), -1);
    EXPECT_EQ(getLong("NumFlds"), 0);
    EXPECT_EQ(getLong("Position"), 0);
    EXPECT_EQ(obj().get("TKRecord").toString(), "");
    EXPECT_EQ(ctrl_->width(), 27 * 15);
    EXPECT_EQ(ctrl_->height(), 28 * 15);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, MembersInDispatchOrder) {
    const auto& info = obj().typeInfo();
    EXPECT_EQ(info.interfaceName, "_DTokla32");
    const char* names[] = {"Case",     "TKFilename", "Proc",       "NErr",
                           "Delim",    "PairQuotes", "TrimQuotes", "RecNum",
                           "TKRecord", "Position",   "NumFlds",    "Fld"};
    // Dispatch ids start at 1 and follow the order of names, so id 8 is RecNum. Hosts may bind by
    // id, which makes this order part of the control's interface.
    for (int id = 1; id <= 12; ++id) {
        const auto* m = info.member(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->name, names[id - 1]);
        EXPECT_FALSE(m->help.empty());
        const bool readOnly =
            id == 8 || id == CTokla32Ctrl::kNumFldsId || id == CTokla32Ctrl::kFldId;
        EXPECT_EQ(m->canLet, !readOnly) << m->name;
    }
    // The lookup ignores case: the member is declared as "Fld".
    ASSERT_NE(info.member("fld"), nullptr);
    EXPECT_EQ(info.member("fld")->params.size(), 1u);
    ASSERT_NE(info.member(container::DISPID_ABOUTBOX), nullptr);
    EXPECT_EQ(info.member(container::DISPID_ABOUTBOX)->name, "AboutBox");
    const char* events[] = {"TKErr", "Start", "Parse", "Stop"};
    // An assertion rather than an expectation, because the loop below indexes four entries.
    ASSERT_EQ(info.events.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(info.events[i].name, events[i]);
        EXPECT_EQ(info.events[i].id, i + 1);
        EXPECT_TRUE(info.events[i].params.empty());
    }
}

TEST_F(ControlTest, ReadOnlyMembersRaise383) {
    obj().let("TKRecord", "a,b,c");
    // The record write above marked the control modified; clearing the flag lets the final check
    // show that refused writes do not set it.
    ctrl_->setModified(false);
    for (int32_t id : {8, CTokla32Ctrl::kNumFldsId, CTokla32Ctrl::kFldId}) {
        Variant value(int32_t{7});
        EXPECT_EQ(errorOf([&] {
                      obj().invoke(id, InvokeKind::PropertyLet, {&value, 1});
                  }),
                  383)
            << id;
        // An index plus a value is the shape of an assignment to an indexed property, which must
        // be refused just like the single-value form.
        Variant indexed[] = {Variant(int32_t{0}), Variant("x")};
        EXPECT_EQ(errorOf([&] { obj().invoke(id, InvokeKind::PropertyLet, indexed); }), 383) << id;
    }
    EXPECT_EQ(errorOf([&] { obj().let("NumFlds", int32_t{1}); }), 383);
    EXPECT_EQ(getLong("NumFlds"), 3);
    EXPECT_EQ(getLong("RecNum"), -1);
    EXPECT_FALSE(ctrl_->isModified());
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, WritesNotifyTheContainerAndMarkModified) {
    struct Write {
        const char* name;
        Variant value;
        Log expected;
    };
    // Row order matters. Case 1 and the ";" delimiter are in force when "a;b" arrives, which is
    // why it reads back as "A;B" with two fields. Proc 8 matches no command, so it is stored and
    // announced without running anything. A TKRecord write marks the control modified but sends no
    // notice.
    const Write writes[] = {
        {"Case", Variant(int32_t{1}), {"changed:Case"}},
        {"Delim", Variant(";"), {"changed:Delim"}},
        {"PairQuotes", Variant(int32_t{0}), {"changed:PairQuotes"}},
        {"TrimQuotes", Variant(int32_t{0}), {"changed:TrimQuotes"}},
        {"NErr", Variant(int32_t{9}), {"changed:NErr"}},
        {"TKFilename", Variant("x.txt"), {"changed:TKFilename"}},
        {"Proc", Variant(int32_t{8}), {"changed:Proc"}},
        {"TKRecord", Variant("a;b"), {}},
        {"Position", Variant(int32_t{0}), {"TKErr"}}, // no file open: error 6, still modified
    };
    for (const auto& w : writes) {
        log.clear();
        ctrl_->setModified(false);
        obj().let(w.name, w.value);
        EXPECT_EQ(log, w.expected) << w.name;
        EXPECT_TRUE(ctrl_->isModified()) << w.name;
        // Read back only what was announced: TKRecord returns its text with the case applied, and
        // the Position write fails.
        if (w.expected.size() == 1 && w.expected[0].starts_with("changed:")) {
            EXPECT_EQ(obj().get(w.name), w.value) << w.name;
        }
    }
    EXPECT_EQ(obj().get("TKRecord").toString(), "A;B") << "Case 1 is in force";
    EXPECT_EQ(getLong("NErr"), 6);
    EXPECT_EQ(getLong("NumFlds"), 2);
}

TEST_F(ControlTest, ValuesConvertAsTheHostDoes) {
    obj().let("Case", "2");
    EXPECT_EQ(getLong("Case"), 2);
    obj().let("PairQuotes", 1.5);
    EXPECT_EQ(getLong("PairQuotes"), 2) << "halves round to even";
    // The conversion fails with error 13 before anything is stored, so the earlier value 1
    // survives.
    EXPECT_EQ(errorOf([&] { obj().let("TrimQuotes", "yes"); }), 13);
    EXPECT_EQ(getLong("TrimQuotes"), 1);
}

TEST_F(ControlTest, RunThroughLateBinding) {
    // The line starts give the expected positions: the first line takes 9 bytes with its CR LF,
    // the second 13, the blank one 1, hence 0, 9, 22 and 23. A doubled quote is no escape: 'O'
    // ends at its closing quote and 'Neil' starts the next field without a delimiter between them.
    TempText file("id,name\r\n1,\"Smith, J\"\n\n2,'O''Neil'\n");
    std::vector<std::string> rows;
    onEvent = [&](const std::string& name) {
        if (name != "Parse") {
            return;
        }
        std::string row =
            std::to_string(getLong("RecNum")) + "@" + std::to_string(getLong("Position")) + ":";
        for (int32_t i = 0; i < getLong("NumFlds"); ++i) {
            row += "[" + fld(i) + "]";
        }
        rows.push_back(row);
    };
    obj().let("TKFilename", file.path().string());
    obj().let("Proc", int32_t{1});
    // Inside Parse, Position is still the start of the current record, not the place where reading
    // goes on. The blank line counts as a record and raises Parse with no fields.
    EXPECT_EQ(rows, (Log{"0@0:[id][name]", "1@9:[1][Smith, J]", "2@22:", "3@23:[2][O][Neil]"}));
    // The notice for Proc comes before Start, so the container hears of the new value before the
    // run begins.
    EXPECT_EQ(log, (Log{"changed:TKFilename", "changed:Proc", "Start", "Parse", "Parse", "Parse",
                        "Parse", "Stop"}));
}

TEST_F(ControlTest, StopFromParseAndErrorsAsEvents) {
    TempText file("1\n2\n3\n");
    onEvent = [&](const std::string& name) {
        if (name == "Parse" && getLong("RecNum") == 0) {
            // This write is nested inside the outer Proc write, which is still running the file.
            // The run ends after the first record with a single Stop.
            obj().let("Proc", int32_t{2});
        }
    };
    obj().let("TKFilename", file.path().string());
    obj().let("Proc", int32_t{1});
    EXPECT_EQ(
        log, (Log{"changed:TKFilename", "changed:Proc", "Start", "Parse", "changed:Proc", "Stop"}));
    // The outer write stored 1 before the run began, so the nested 2 is the value that remains.
    EXPECT_EQ(getLong("Proc"), 2);

    // Without its handler the fixture passes events to nobody, so the commands below cannot
    // trigger another stop.
    onEvent = nullptr;
    obj().let("Proc", int32_t{3});
    log.clear();
    obj().let("Proc", int32_t{1}); // error 3: a step left the file open
    EXPECT_EQ(getLong("NErr"), 3);
    obj().let("TKFilename", "other.txt"); // error 4, raised before the container is told
    EXPECT_EQ(getLong("NErr"), 4);
    // The current record "1" has one field, so index 5 is out of range; the caller gets an empty
    // text and a TKErr, not a run-time error.
    EXPECT_EQ(fld(5), "");
    EXPECT_EQ(getLong("NErr"), 5);
    obj().let("Position", int32_t{-1});
    EXPECT_EQ(getLong("NErr"), 6);
    // The two refused writes differ in order: Proc is announced first and then fails, while the
    // file name raises its error first and is announced afterwards.
    EXPECT_EQ(log, (Log{"changed:Proc", "TKErr", "TKErr", "changed:TKFilename", "TKErr", "TKErr"}));
}

TEST_F(ControlTest, MissingFileRaisesOnlyTKErr) {
    obj().let("TKFilename", (scratch() / "none.csv").string());
    log.clear();
    obj().let("Proc", int32_t{1});
    // A failed open ends the command before Start, so no Stop follows either.
    EXPECT_EQ(log, (Log{"changed:Proc", "TKErr"}));
    EXPECT_EQ(getLong("NErr"), 1);
}

TEST_F(ControlTest, PlatformPathsReachTheFile) {
    testkit::writeHostFile(driveC() / "DATA" / "Rows.csv", "x,y\n");
    // The path uses a drive letter, backslashes and a lower-case "rows.csv", while the file was
    // created as "Rows.csv" under the suite's own drive folder. The open works only if the name is
    // mapped and matched without regard to case.
    obj().let("TKFilename", "C:\\DATA\\rows.csv");
    obj().let("Proc", int32_t{3});
    EXPECT_EQ(getLong("NErr"), 0);
    EXPECT_EQ(fld(1), "y");
}

TEST_F(ControlTest, FastFieldPathAgreesWithTheTable) {
    // The fields read as "a", "b " and "c": leading blanks are skipped, but a plain field keeps
    // those before its delimiter.
    obj().let("TKRecord", "'a', b ,\"c\"");
    // The indexes cover the conversions as well as the range: 1.5 and 2.5 both round to 2, 3 is
    // one past the last field, "x" is not a number and 1e12 does not fit 32 bits.
    const Variant args[] = {Variant(int32_t{0}), Variant(int16_t{1}), Variant(1.5),  Variant("2"),
                            Variant(2.5),        Variant(int32_t{3}), Variant(-1.0), Variant("x"),
                            Variant(1e12),       Variant(true)};
    for (const auto& a : args) {
        // Each route works on its own copy of the argument, so nothing one call does to it can
        // reach the next.
        auto viaTable = [&] {
            Variant copy = a;
            return CTokla32Ctrl::table().invoke(*ctrl_, CTokla32Ctrl::kFldId,
                                                InvokeKind::PropertyGet, {&copy, 1});
        };
        auto viaControl = [&] {
            Variant copy = a;
            return obj().invoke(CTokla32Ctrl::kFldId, InvokeKind::PropertyGet, {&copy, 1});
        };
        // A host's result value kept from call to call, last holding a longer text.
        auto viaReusedResult = [&] {
            Variant copy = a;
            // If the old storage is reused, a tail of this longer text would show up in the
            // comparison.
            Variant result("a longer text than any field of the record");
            obj().invokeInto(result, CTokla32Ctrl::kFldId, InvokeKind::PropertyGet, {&copy, 1});
            return result;
        };
        Variant expected, got;
        const int32_t expectedError = errorOf([&] { expected = viaTable(); }).number;
        // Saved before NErr is set back to 0, so the later match proves that the second route set
        // the number itself.
        int32_t nErrTable = getLong("NErr");
        obj().let("NErr", int32_t{0});
        const int32_t gotError = errorOf([&] { got = viaControl(); }).number;
        EXPECT_EQ(gotError, expectedError) << a.toString();
        EXPECT_EQ(got, expected) << a.toString();
        EXPECT_EQ(getLong("NErr"), nErrTable) << a.toString();
        obj().let("NErr", int32_t{0});
        Variant reused;
        EXPECT_EQ(errorOf([&] { reused = viaReusedResult(); }), expectedError) << a.toString();
        // A call that raises never assigns reused, so there is a result to compare only on
        // success.
        if (expectedError == 0) {
            EXPECT_EQ(reused, expected) << a.toString();
        }
        obj().let("NErr", int32_t{0});
    }
    EXPECT_EQ(errorOf([&] { obj().invoke(CTokla32Ctrl::kFldId, InvokeKind::PropertyGet, {}); }),
              449);
}

TEST_F(ControlTest, PersistenceRoundTripInExchangeOrder) {
    // Each value differs from its default, since defaults are left out of the bag. Proc 7 is no
    // command, so setting it runs nothing.
    obj().let("Case", int32_t{2});
    obj().let("NErr", int32_t{4});
    obj().let("Proc", int32_t{7});
    obj().let("PairQuotes", int32_t{0});
    obj().let("TrimQuotes", int32_t{0});
    obj().let("TKFilename", "C:\\data.csv");
    obj().let("Delim", "\t");
    PropertyBag bag;
    ctrl_->writeProperties(bag);
    Log names;
    for (const auto& [name, value] : bag.entries()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (Log{"_Version", "Case", "NErr", "Proc", "PairQuotes", "TrimQuotes",
                          "TKFilename", "Delim"}));
    EXPECT_EQ(bag.read("_Version"), Variant(int32_t{0x10000}));

    CTokla32Ctrl loaded;
    loaded.readProperties(bag);
    for (const char* name :
         {"Case", "NErr", "Proc", "PairQuotes", "TrimQuotes", "TKFilename", "Delim"}) {
        EXPECT_EQ(loaded.get(name), obj().get(name)) << name;
    }

    PropertyBag defaults;
    CTokla32Ctrl fresh;
    fresh.initProperties();
    fresh.writeProperties(defaults);
    ASSERT_EQ(defaults.entries().size(), 1u) << "defaults are not stored";
    obj().let("Delim", "");
    PropertyBag emptyDelim;
    ctrl_->writeProperties(emptyDelim);
    // The fallback "," would come back if the entry were missing, so this read tells a stored
    // value from an omitted one.
    EXPECT_EQ(emptyDelim.read("Delim", ","), Variant("")) << "an empty delimiter is kept";
}

TEST_F(ControlTest, LoadingRunsNothing) {
    TempText file("a\nb\n");
    PropertyBag saved;
    // 1 is the run command and the file below exists, so a load that executed Proc would move
    // RecNum off -1.
    saved.put("Proc", Variant(int32_t{1}));
    saved.put("TKFilename", Variant(file.path().string()));
    saved.put("case", Variant("not a number")); // names in any case; bad values fall back
    container::HostedControl host(std::make_shared<CTokla32Ctrl>(), true, &saved);
    Log events;
    host.object()->connect(
        [&](const container::EventInfo& e, std::span<Variant>) { events.push_back(e.name); });
    EXPECT_EQ(host.object()->get("Proc").toLong(), 1);
    EXPECT_EQ(host.object()->get("RecNum").toLong(), -1);
    EXPECT_EQ(host.object()->get("NErr").toLong(), 0);
    EXPECT_EQ(host.object()->get("Case").toLong(), 0);
    EXPECT_TRUE(events.empty());
    host.object()->let("Proc", int32_t{3});
    EXPECT_EQ(host.object()->get("TKRecord").toString(), "a") << "the loaded name is used";
}

TEST_F(ControlTest, ResetStateReloadsDefaults) {
    obj().let("Delim", ";");
    obj().let("Case", int32_t{1});
    // Drops the notices of the two writes, so the empty log at the end speaks for the reset alone.
    log.clear();
    ctrl_->resetState();
    EXPECT_EQ(obj().get("Delim").toString(), ",");
    EXPECT_EQ(getLong("Case"), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, AboutBoxIsShownByTheContainer) {
    EXPECT_TRUE(obj().call("AboutBox").isEmpty());
    EXPECT_EQ(ctrl_->aboutBoxRequests(), 1);
    // The site logs the box as its title and text joined by "|", which shows that the control
    // passed the request on to its container.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "box:About Tokla32 Control|Tokla32 Control, Version 1.2.0"}));
    const auto& text = CTokla32Ctrl::aboutBox();
    EXPECT_EQ(text.title, "About Tokla32 Control");
    EXPECT_NE(text.text.find("1.2.0"), std::string::npos);
    EXPECT_NE(text.text.find("Tokla32"), std::string::npos);
}

} // namespace
} // namespace parser::test
