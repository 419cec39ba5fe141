/*
 * Checks the form format from both sides: one sample goes through the parser and is compared node
 * by node, then is written and read again, and small damaged texts must be refused at the right
 * line. The remaining tests cover the nesting limit and a value the writer must refuse. The texts
 * are held in memory, so no form file is needed on disk.
 */
#include "forms/file/FormFile.h"

#include <gtest/gtest.h>
#include <string>

using forms::FormFile;
using forms::FormFileError;
using forms::parseFormFile;
using forms::writeFormFile;

namespace {

const char* kSample = R"(# Formwork form 1
form frmMain {
    Caption = "Sample \"form\"\twith \\ and \x01"
    Width = 4800&
    Level = 1024%
    Ratio = 1.5!
    Scale = 0.1#
    Visible = True
    Locked = False
    Odd = @bool(5)
    Born = @date(36526.5)
    Nothing = Empty
    # a comment line

    menu mnuFile {
        Caption = "&File"
        menu mnuOpen {
            Caption = "&Open...	Ctrl+O"
        }
    }
    control VB.Frame fraBox {
        control VB.CommandButton cmdOK {
            Caption = "OK"
        }
    }
    control KVPro.TresselPro Tressel1 {
    }
    control VB.Menu mnuRecent(3) {
    }
}
)";

TEST(FormFile, ReadsEveryKindOfNodeAndValue) {
    FormFile f = parseFormFile(kSample);
    const auto& form = f.form;
    EXPECT_EQ(form.name, "frmMain");
    // Asks for "caption" where the sample says "Caption": property lookup is expected to ignore
    // case.
    EXPECT_EQ(form.properties.read("caption").toString(), "Sample \"form\"\twith \\ and \x01");
    EXPECT_EQ(form.properties.read("Width").type(), container::VarType::Long);
    EXPECT_EQ(form.properties.read("Level").type(), container::VarType::Integer);
    EXPECT_EQ(form.properties.read("Ratio").type(), container::VarType::Single);
    EXPECT_DOUBLE_EQ(form.properties.read("Scale").toDouble(), 0.1);
    // True is held as -1, while the @bool(5) below must keep its 5.
    EXPECT_EQ(form.properties.read("Visible").toBooleanValue(), -1);
    EXPECT_EQ(form.properties.read("Odd").toBooleanValue(), 5);
    EXPECT_EQ(form.properties.read("Born").type(), container::VarType::Date);
    // A property set to Empty is still an entry; it must not vanish as if it had not been given.
    EXPECT_TRUE(form.properties.contains("Nothing"));

    ASSERT_EQ(form.children.size(), 4u);
    EXPECT_TRUE(form.children[0].isMenu());
    // The sample has a raw tab inside the quotes here, which the parser accepts as well as the \t
    // escape.
    EXPECT_EQ(form.children[0].children[0].properties.read("Caption").toString(),
              "&Open...\tCtrl+O");
    EXPECT_EQ(form.children[1].children[0].kind, "VB.CommandButton");
    EXPECT_EQ(form.children[2].kind, "KVPro.TresselPro");
    EXPECT_EQ(form.children[3].index, 3);
}

TEST(FormFile, WritingAndReadingAgainGivesTheSameForm) {
    FormFile first = parseFormFile(kSample);
    std::string written = writeFormFile(first);
    FormFile second = parseFormFile(written);
    // Compares two written texts, not the sample, since writing drops comments and blank lines.
    EXPECT_EQ(writeFormFile(second), written);
    // Exact equality on purpose: a writer with fewer digits could return a neighbour of 0.1.
    EXPECT_EQ(second.form.properties.read("Scale").toDouble(), 0.1) << "reals survive exactly";
}

TEST(FormFile, RejectsDamagedFilesWithTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    // Each row pairs a text with the line its fault must name. Empty input gives 0, as no line was
    // read; a missing brace gives the last line read. The row with "A" and "a" expects names to
    // clash regardless of case.
    const Case cases[] = {
        {"", 0},
        {"form x {\n}\n", 1},
        {"# Formwork form 2\nform x {\n}\n", 1},
        {"# Formwork form 1\n", 1},
        {"# Formwork form 1\nform x {\n", 2},
        {"# Formwork form 1\nform x {\n A = 5\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = 70000%\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = \"open\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = \"bad \\q\"\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = \"x\" trailing\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = 1&\n a = 2&\n}\n", 4},
        {"# Formwork form 1\nform x {\n control VB.Label l {\n  menu m {\n  }\n }\n}\n", 4},
        {"# Formwork form 1\nform x {\n menu m {\n  control VB.Label l {\n  }\n }\n}\n", 4},
        {"# Formwork form 1\nform x {\n form y {\n }\n}\n", 3},
        {"# Formwork form 1\nform x {\n}\nform y {\n}\n", 4},
        {"# Formwork form 1\nform x {\n control VB.Menu m(-1) {\n }\n}\n", 3},
        {"# Formwork form 1\nform x {\n A = \"\\x4\"\n}\n", 3},
    };
    for (const auto& c : cases) {
        try {
            parseFormFile(c.text);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FormFileError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(FormFile, NestingIsBounded) {
    std::string text = "# Formwork form 1\nform x {\n";
    // The body of frame number i has depth i + 2, so f63 is the first to reach 65 and be refused,
    // well before the 200 openings run out.
    for (int i = 0; i < 200; ++i) {
        text += "control VB.Frame f" + std::to_string(i) + " {\n";
    }
    EXPECT_THROW(parseFormFile(text), FormFileError);
}

TEST(FormFile, ObjectValuesCannotBeStored) {
    FormFile f = parseFormFile("# Formwork form 1\nform x {\n}\n");
    // The object value is put in by hand because the text format has no way to spell one. The
    // throw comes from the default case of valueText.
    f.form.properties.put("Picture", container::Variant(container::ObjectRef{}));
    EXPECT_THROW(writeFormFile(f), FormFileError);
}

} // namespace
