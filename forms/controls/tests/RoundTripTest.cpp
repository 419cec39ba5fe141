// Every control's own properties survive a save and a load: load a form file, save it, load
// the saved text again, and compare both the values and the saved text.

#include "forms/controls/tests/ControlsTestSupport.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"

#include <filesystem>

namespace controlstest {
namespace {

using container::Variant;

// Checks what a saved form keeps and what it leaves out. The first test loads the text built here,
// saves and reloads it, then saves again, comparing the two saved texts and a table of property
// values. The second saves newly created controls of each intrinsic class and expects nothing
// beyond their position and size, and the third changes state at run time and looks for it in the
// saved text. The text here is assembled at run time because the directory and file lists need a
// Path that exists on the machine, so the temporary directory is spliced in.
std::string formText() {
    std::string tmp = std::filesystem::temp_directory_path().string();
    return R"(# Formwork form 1
form frmAll {
    Width = 9000&
    Height = 7000&
    control VB.Label lblTitle {
        Caption = "&Name:"
        Alignment = 2%
        BackStyle = 0%
        AutoSize = True
        WordWrap = True
        ForeColor = 255&
        FontBold = True
        FontSize = 12!
    }
    control VB.CommandButton cmdGo {
        Caption = "&Go"
        Default = True
        Cancel = True
        TabIndex = 3%
        Tag = "go"
    }
    control VB.TextBox txtName {
        Text = "Ann"
        Locked = True
        MaxLength = 20&
        PasswordChar = "*"
        Alignment = 1%
    }
    control VB.CheckBox chkOn {
        Caption = "On"
        Value = 2%
        Alignment = 1%
    }
    control VB.Frame fraGroup {
        Caption = "Group"
        Width = 3000&
        Height = 2000&
        control VB.OptionButton optOne {
            Caption = "One"
            Value = True
        }
    }
    control VB.ComboBox cboStyle {
        Style = 2%
        ItemsText = "red\ngreen\nblue"
        Text = "green"
        Sorted = True
    }
    control VB.ListBox lstItems {
        ItemsText = "a\nb\nc"
        ListIndex = 1&
    }
    control VB.PictureBox picDraw {
        BorderStyle = 0%
        AutoRedraw = True
        BackColor = 16777215&
        ScaleMode = 3%
        DrawWidth = 2%
    }
    control VB.Image imgLogo {
        Stretch = True
        BorderStyle = 1%
    }
    control VB.HScrollBar hsbLevel {
        Min = 5%
        Max = 50%
        Value = 20%
        SmallChange = 2%
        LargeChange = 10%
    }
    control VB.VScrollBar vsbSide {
        Max = 9%
        Value = 3%
    }
    control VB.Timer tmrTick {
        Interval = 250&
        Enabled = False
    }
    control VB.Line linRule {
        X1 = 100!
        Y1 = 200!
        X2 = 1900!
        Y2 = 200!
        BorderColor = 255&
        BorderWidth = 2%
    }
    control VB.Shape shpBox {
        Shape = 3%
        FillStyle = 0%
        FillColor = 65280&
        BorderColor = 16711680&
        BackStyle = 1%
    }
    control VB.DirListBox dirTree {
        Path = ")" +
           tmp + R"("
    }
    control VB.FileListBox filFiles {
        Path = ")" +
           tmp + R"("
        Pattern = "*.frm;*.txt"
    }
}
)";
}

// The two saved texts are compared with each other and not with the source text, whose layout and
// order the writer need not repeat. That alone would miss a property dropped by the first save,
// since it would be absent from both texts, so the table of values is needed as well.
TEST_F(ControlsTest, EveryControlsPropertiesRoundTripThroughAFormFile) {
    form = forms::loadForm(forms::parseFormFile(formText()));
    std::string once = forms::writeFormFile(forms::saveForm(*form));
    // This replaces the first form, so the value checks below read controls that were built from
    // saved text and not from the original.
    form = forms::loadForm(forms::parseFormFile(once));
    std::string twice = forms::writeFormFile(forms::saveForm(*form));
    EXPECT_EQ(once, twice);

    struct Case {
        const char* control;
        const char* property;
        Variant expect;
    };
    // Some rows check values the source text does not state. "b" as the Text of lstItems follows
    // from ListIndex 1, and the ListCount of 3 shows that the \n marks in ItemsText, which the raw
    // string leaves as two characters, were read as line breaks.
    const Case cases[] = {
        {"lblTitle", "Caption", Variant("&Name:")},
        {"lblTitle", "Alignment", Variant(int16_t(2))},
        {"lblTitle", "BackStyle", Variant(int16_t(0))},
        {"lblTitle", "AutoSize", Variant(true)},
        {"lblTitle", "FontBold", Variant(true)},
        {"lblTitle", "ForeColor", Variant(int32_t(255))},
        {"cmdGo", "Default", Variant(true)},
        {"cmdGo", "Cancel", Variant(true)},
        {"cmdGo", "TabIndex", Variant(int16_t(3))},
        {"cmdGo", "Tag", Variant("go")},
        {"txtName", "Text", Variant("Ann")},
        {"txtName", "Locked", Variant(true)},
        {"txtName", "MaxLength", Variant(int32_t(20))},
        {"txtName", "PasswordChar", Variant("*")},
        {"chkOn", "Value", Variant(int16_t(2))},
        {"chkOn", "Alignment", Variant(int16_t(1))},
        {"optOne", "Value", Variant(true)},
        {"fraGroup", "Caption", Variant("Group")},
        {"cboStyle", "Style", Variant(int16_t(2))},
        {"cboStyle", "Text", Variant("green")},
        {"cboStyle", "ListCount", Variant(int32_t(3))},
        {"cboStyle", "Sorted", Variant(true)},
        {"lstItems", "ListIndex", Variant(int32_t(1))},
        {"lstItems", "Text", Variant("b")},
        {"picDraw", "BorderStyle", Variant(int16_t(0))},
        {"picDraw", "AutoRedraw", Variant(true)},
        {"picDraw", "ScaleMode", Variant(int16_t(3))},
        {"picDraw", "DrawWidth", Variant(int16_t(2))},
        {"imgLogo", "Stretch", Variant(true)},
        {"hsbLevel", "Min", Variant(int16_t(5))},
        {"hsbLevel", "Max", Variant(int16_t(50))},
        {"hsbLevel", "Value", Variant(int16_t(20))},
        {"hsbLevel", "LargeChange", Variant(int16_t(10))},
        {"vsbSide", "Value", Variant(int16_t(3))},
        {"tmrTick", "Interval", Variant(int32_t(250))},
        {"tmrTick", "Enabled", Variant(false)},
        {"linRule", "X2", Variant(float(1900))},
        {"linRule", "BorderWidth", Variant(int16_t(2))},
        {"shpBox", "Shape", Variant(int16_t(3))},
        {"shpBox", "FillColor", Variant(int32_t(65280))},
        {"shpBox", "BackStyle", Variant(int16_t(1))},
        {"filFiles", "Pattern", Variant("*.frm;*.txt")},
        {"dirTree", "Path", Variant(std::filesystem::temp_directory_path().string())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        // Both sides are compared as text, so a value that comes back in another numeric type
        // still passes: an Integer 3 and a Long 3 both read "3".
        EXPECT_EQ(control(c.control).get(c.property).toString(), c.expect.toString());
    }
    // Nesting has to survive too. The addresses are compared, so the container must be the very
    // frame of the reloaded form and not just one with the same name.
    EXPECT_EQ(control("optOne").containerControl(), &control("fraGroup"));
}

// The classes come from intrinsicClassNames, so a newly added control class is tested here without
// a change to the test. A property that is written out while still at its default makes it fail.
TEST_F(ControlsTest, FreshControlsSaveNothingButTheirPlace) {
    form = std::make_shared<forms::Form>("frmEmpty");
    for (const std::string& cls : forms::intrinsicClassNames()) {
        auto c = forms::createIntrinsic(cls);
        ASSERT_TRUE(c) << cls;
        // The count is read before the control is added, which gives the unique names c0, c1, c2
        // and so on.
        c->setName("c" + std::to_string(form->intrinsics().size()));
        form->addControl(c);
    }
    forms::FormFile saved = forms::saveForm(*form);
    // There must be one node for each class before the loop looks at them; with a control missing,
    // the loop would simply have less to check and could still pass.
    ASSERT_EQ(saved.form.children.size(), forms::intrinsicClassNames().size());
    for (const forms::FormNode& node : saved.form.children) {
        SCOPED_TRACE(node.kind);
        std::vector<std::string> names;
        for (const auto& [name, value] : node.properties.entries()) {
            names.push_back(name);
        }
        // Lines keep their end points, which are their place.
        if (node.kind == "VB.Line") {
            continue;
        }
        // A timer has a position and a fixed size.
        const std::vector<std::string> place =
            node.kind == "VB.Timer" ? std::vector<std::string>{"Left", "Top"}
                                    : std::vector<std::string>{"Left", "Top", "Width", "Height"};
        // The whole list is compared, so an extra name, a missing one or a different order fails.
        EXPECT_EQ(names, place);
    }
}

TEST_F(ControlsTest, RunTimeStateIsNotSaved) {
    // Twelve items in a list this low leave room to scroll, so that TopIndex can really move to 4
    // below.
    show(R"(form frmState {
    control VB.TextBox txtName {
        Text = "Ann Example"
    }
    control VB.ListBox lstItems {
        ItemsText = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl"
        Height = 600&
    }
})");
    // The values set here are all non-zero. Had they been left at 0, their absence from the saved
    // text could just mean that defaults are skipped.
    control("txtName").let("SelStart", Variant(int32_t(3)));
    control("txtName").let("SelLength", Variant(int32_t(2)));
    control("lstItems").let("TopIndex", Variant(int32_t(4)));
    control("lstItems").let("ListIndex", Variant(int32_t(5)));
    const std::string text = forms::writeFormFile(forms::saveForm(*form));
    EXPECT_EQ(text.find("SelStart"), std::string::npos) << text;
    EXPECT_EQ(text.find("SelLength"), std::string::npos) << text;
    EXPECT_EQ(text.find("TopIndex"), std::string::npos) << text;
    // ListIndex is the exception: it is saved although it was set at run time. The source text has
    // no such line, so the 5 can only come from the assignment above.
    EXPECT_NE(text.find("ListIndex = 5&"), std::string::npos) << text;
}

} // namespace
} // namespace controlstest
