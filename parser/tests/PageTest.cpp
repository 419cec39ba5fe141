/*
 * Checks the property page against live controls, without a window: its layout, the values it
 * takes from a selection and the values it writes back. setSelection fills the fields from the
 * control, click and typeText edit them and mark the page changed, and applyChanges writes the
 * edits and clears that mark. The tests therefore keep to that order. A spying control shows which
 * members are touched and in what sequence, which the resulting property values alone could not
 * show.
 */
#include "parser/control/Tokla32PropPage.h"
#include "parser/tests/ControlFixture.h"
#include "parser/tests/TempText.h"

#include <gtest/gtest.h>

namespace parser::test {
namespace {

using container::FieldKind;
using container::InvokeKind;
using container::Variant;

// A control that notes which of its members are read and written, by dispatch identifier.
class SpyCtrl : public CTokla32Ctrl {
public:
    std::vector<std::string> calls;
    // Notes the call before passing it on, so the list keeps the order in which calls arrive.
    // Identifiers of zero or below are forwarded without a note, and any kind other than
    // PropertyGet is noted as "let:".
    Variant invoke(container::DispId id, InvokeKind kind, std::span<Variant> args) override {
        if (id > 0) {
            calls.push_back((kind == InvokeKind::PropertyGet ? "get:" : "let:") +
                            typeInfo().member(id)->name);
        }
        return CTokla32Ctrl::invoke(id, kind, args);
    }
};

using PageTest = ControlTest;

TEST_F(PageTest, FieldsInTabOrderWithTheirPlaces) {
    CTokla32PropPage page;
    EXPECT_EQ(page.caption(), "General");
    EXPECT_EQ(page.pageWidth(), 250);
    EXPECT_EQ(page.pageHeight(), 110);
    struct Expected {
        const char* name;
        FieldKind kind;
        const char* caption;
    };
    // The position in this table is the tab order, so a field moved on the page must move here
    // too. Labels and the group take up places of their own.
    const Expected expected[] = {
        {"lblFilename", FieldKind::Label, "Filename:"},
        {"txtFilename", FieldKind::Text, ""},
        {"lblDelim", FieldKind::Label, "Delim:"},
        {"txtDelim", FieldKind::Text, ""},
        {"lblNErr", FieldKind::Label, "NErr:"},
        {"txtNErr", FieldKind::Text, ""},
        {"grpCase", FieldKind::Group, "Case"},
        {"optNoChange", FieldKind::Radio, "No Change"},
        {"optUpperCase", FieldKind::Radio, "Upper Case"},
        {"optLowerCase", FieldKind::Radio, "Lower Case"},
        {"chkPairQuotes", FieldKind::Check, "Pair Quotes"},
        {"chkTrimQuotes", FieldKind::Check, "Trim Quotes"},
    };
    ASSERT_EQ(page.fields().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& f = page.fields()[i];
        EXPECT_EQ(f.name, expected[i].name);
        EXPECT_EQ(f.kind, expected[i].kind) << f.name;
        EXPECT_EQ(f.caption, expected[i].caption) << f.name;
        EXPECT_GT(f.width, 0) << f.name;
        // Touching the page's edge is allowed: at a page width of 250, a field at x 100 may be up
        // to 150 wide.
        EXPECT_LE(f.x + f.width, page.pageWidth()) << f.name;
        EXPECT_LE(f.y + f.height, page.pageHeight()) << f.name;
    }
    EXPECT_EQ(page.field("txtFilename").width, 137);
    EXPECT_EQ(page.field("txtDelim").width, 47);
    EXPECT_EQ(page.field("txtNErr").width, 47);
    EXPECT_TRUE(page.field("txtNErr").digitsOnly);
    EXPECT_FALSE(page.field("txtDelim").digitsOnly);

    // Labels in a column left of their boxes; the group right of Delim and NErr; the check
    // boxes under the NErr box.
    for (auto [lbl, box] : {std::pair{"lblFilename", "txtFilename"},
                            std::pair{"lblDelim", "txtDelim"}, std::pair{"lblNErr", "txtNErr"}}) {
        EXPECT_EQ(page.field(lbl).x, page.field("lblFilename").x);
        EXPECT_LE(page.field(lbl).x + page.field(lbl).width, page.field(box).x);
        // The label has to start above the bottom of its box; their tops need not be level.
        EXPECT_LT(page.field(lbl).y, page.field(box).y + page.field(box).height);
    }
    const auto& group = page.field("grpCase");
    // The group begins at or beyond the right edge of the Delim box, and its height has to reach
    // from the Delim row down to the NErr row.
    EXPECT_GE(group.x, page.field("txtDelim").x + page.field("txtDelim").width);
    EXPECT_LE(group.y, page.field("txtDelim").y + page.field("txtDelim").height);
    EXPECT_GE(group.y + group.height, page.field("txtNErr").y);
    for (const char* radio : {"optNoChange", "optUpperCase", "optLowerCase"}) {
        EXPECT_GE(page.field(radio).x, group.x);
        EXPECT_LE(page.field(radio).y + page.field(radio).height, group.y + group.height);
    }
    EXPECT_GE(page.field("chkPairQuotes").y,
              page.field("txtNErr").y + page.field("txtNErr").height);
    EXPECT_GT(page.field("chkTrimQuotes").y, page.field("chkPairQuotes").y);
}

TEST_F(PageTest, ControlOffersThePage) {
    auto pages = ctrl_->propertyPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->caption(), "General");
}

TEST_F(PageTest, FillsFromTheControlAndAppliesEdits) {
    obj().let("TKFilename", "C:\\in.csv");
    obj().let("Delim", ";");
    obj().let("NErr", int32_t{3});
    // Case 1 must select the Upper Case button alone, and TrimQuotes 0 must clear its box.
    // PairQuotes is left at its default of 1, so one check box is seen ticked and the other empty.
    obj().let("Case", int32_t{1});
    obj().let("TrimQuotes", int32_t{0});
    CTokla32PropPage page;
    page.setSelection({ctrl_});
    EXPECT_EQ(page.field("txtFilename").text, "C:\\in.csv");
    EXPECT_EQ(page.field("txtDelim").text, ";");
    EXPECT_EQ(page.field("txtNErr").text, "3");
    EXPECT_EQ(page.field("optUpperCase").value, 1);
    EXPECT_EQ(page.field("optNoChange").value, 0);
    EXPECT_EQ(page.field("chkPairQuotes").value, 1);
    EXPECT_EQ(page.field("chkTrimQuotes").value, 0);
    EXPECT_FALSE(page.changed());

    page.click("optLowerCase");
    // The box takes digits and drops the rest, so "1x2" becomes "12" while typing, before anything
    // is applied.
    page.typeText("txtNErr", "1x2");
    page.click("chkPairQuotes");
    page.typeText("txtDelim", "|");
    EXPECT_TRUE(page.changed());
    EXPECT_EQ(page.field("txtNErr").text, "12");
    page.applyChanges();
    EXPECT_EQ(getLong("Case"), 2) << "Lower Case stores 2";
    EXPECT_EQ(getLong("NErr"), 12);
    EXPECT_EQ(getLong("PairQuotes"), 0);
    EXPECT_EQ(obj().get("Delim").toString(), "|");
    EXPECT_EQ(getLong("TrimQuotes"), 0);
    EXPECT_FALSE(page.changed());

    // With no digits left there is nothing to convert, yet the property must still be written: the
    // 12 applied above becomes 0.
    page.typeText("txtNErr", "");
    page.applyChanges();
    EXPECT_EQ(getLong("NErr"), 0) << "an empty box means 0";
}

// Both filling and applying follow one fixed sequence of six properties, each touched once,
// although Case is spread over three buttons. The order matters to a host that watches the calls.
TEST_F(PageTest, ExchangesInItsOrder) {
    auto spy = std::make_shared<SpyCtrl>();
    CTokla32PropPage page;
    page.setSelection({spy});
    const std::vector<std::string> order = {"TKFilename", "Delim",      "PairQuotes",
                                            "NErr",       "TrimQuotes", "Case"};
    std::vector<std::string> gets, lets;
    for (const auto& name : order) {
        gets.push_back("get:" + name);
        lets.push_back("let:" + name);
    }
    EXPECT_EQ(spy->calls, gets);
    // Drops the reads made while filling, so that the list compared below holds the calls made
    // from the edits onwards.
    spy->calls.clear();
    // The edits run from the last property to the first, the reverse of the expected writes. A
    // page that wrote in the order of editing would fail here.
    for (const char* f : {"optUpperCase", "chkTrimQuotes", "chkPairQuotes"}) {
        page.click(f);
    }
    for (const char* f : {"txtNErr", "txtDelim", "txtFilename"}) {
        page.typeText(f, "1");
    }
    page.applyChanges();
    EXPECT_EQ(spy->calls, lets);
}

TEST_F(PageTest, UntouchedFieldsAreNotWritten) {
    TempText file("a\nb\n");
    obj().let("TKFilename", file.path().string());
    // Proc 3 reads one record and leaves the file open. Setting the file name in that state would
    // put an error number in NErr, so an NErr of 0 shows that the untouched name was skipped.
    obj().let("Proc", int32_t{3});
    CTokla32PropPage page;
    page.setSelection({ctrl_});
    page.click("chkTrimQuotes");
    page.applyChanges();
    EXPECT_EQ(getLong("NErr"), 0) << "the file name was not written back while the file is open";
    EXPECT_EQ(getLong("TrimQuotes"), 0);
}

TEST_F(PageTest, AppliesToEverySelectedControl) {
    auto other = std::make_shared<CTokla32Ctrl>();
    CTokla32PropPage page;
    page.setSelection({ctrl_, other});
    page.typeText("txtDelim", "::");
    page.applyChanges();
    EXPECT_EQ(obj().get("Delim").toString(), "::");
    EXPECT_EQ(other->get("Delim").toString(), "::");
}

} // namespace
} // namespace parser::test
