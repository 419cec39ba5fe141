// The standard colour, font and picture pages shown for the form's own controls.

#include "forms/pages/tests/PagesTestSupport.h"
#include "forms/runtime/IntrinsicControl.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace pagestest {
namespace {

using container::Variant;

// One control has text and colours and the other only a picture, so between them they call up all
// three standard pages.
const char* const kControlsForm = R"(form frmDesign {
    control VB.Label lblName {
        Caption = "Name"
    }
    control VB.Image imgLogo {
        Left = 1500&
    }
})";

// Captions are collected in page order, so comparing the result also checks the order of the tabs.
std::vector<std::string> captions(forms::pages::PageDialog& d) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < d.pageCount(); ++i) {
        out.push_back(d.page(i).caption());
    }
    return out;
}

// Chooses the list entry with that text through the list control, as a click would.
void chooseEntry(forms::IntrinsicControl& list, const std::string& text) {
    const int32_t count = list.get("ListCount").toInteger();
    for (int32_t i = 0; i < count; ++i) {
        if (list.get("List", {Variant(i)}).toString() == text) {
            // Setting ListIndex by number is what selects the entry; the search stops at the first
            // match.
            list.let("ListIndex", Variant(i));
            return;
        }
    }
    // FAIL leaves only this helper. The test is marked failed but goes on with the selection
    // unchanged.
    FAIL() << "no entry " << text;
}

// A two-by-two 24-bit bitmap.
std::string writeBitmap(const std::filesystem::path& path) {
    const unsigned char bytes[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,               // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // info
                                                                      // header
        16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255,
        0, 0, 0, // bottom row: red, green, padding
        255, 0, 0, 255, 255, 255, 0, 0};
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is handed out. Binary mode keeps the bytes from being translated as line ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return path.string();
}

TEST_F(PagesTest, IntrinsicControlsGetTheStandardPagesTheirMembersCallFor) {
    designForm(kControlsForm);
    EXPECT_EQ(captions(openPages("lblName")), (std::vector<std::string>{"Font", "Color"}));
    // Opening the second dialog replaces the first, whose captions have already been copied and
    // compared.
    EXPECT_EQ(captions(openPages("imgLogo")), (std::vector<std::string>{"Picture"}));
}

TEST_F(PagesTest, TheColorPageWritesOnlyTheColoursTheUserChanged) {
    designForm(kControlsForm);
    container::ObjectRef label = object("lblName");
    // Remembered so that the test can show Apply leaves a colour the user never touched as it was.
    const auto backBefore = label->get("BackColor").toLong();
    auto& d = openPages("lblName");
    ASSERT_TRUE(d.selectPage("Color"));

    chooseEntry(field("lstProperty"), "ForeColor");
    EXPECT_FALSE(d.changed()); // looking at another property is not a change
    chooseEntry(field("lstColor"), "Red");
    EXPECT_TRUE(d.changed());
    // Red is the lowest byte of a colour value, so pure red reads 0000FF here and pure green, used
    // below, 00FF00.
    EXPECT_EQ(field("txtColor").get("Text").toString(), "&H000000FF&");
    EXPECT_EQ(field("lblSample").get("BackColor").toLong(), 0x0000FF);

    // A typed colour picks its palette entry.
    field("txtColor").let("Text", Variant(std::string("&H0000FF00&")));
    EXPECT_EQ(field("lstColor").get("List", {field("lstColor").get("ListIndex")}).toString(),
              "Lime");
    clickButton("cmdApply");
    // Only the last choice counts: the typed green replaced red before anything was applied.
    EXPECT_EQ(label->get("ForeColor").toLong(), 0x00FF00);
    EXPECT_EQ(label->get("BackColor").toLong(), backBefore);
    EXPECT_FALSE(d.changed());
}

TEST_F(PagesTest, TheFontPageSetsFaceSizeAndStyle) {
    designForm(kControlsForm);
    auto& d = openPages("lblName");
    ASSERT_TRUE(d.selectPage("Font"));
    chooseEntry(field("lstFont"), "Courier New");
    field("txtSize").let("Text", Variant(std::string("12")));
    click(field("chkBold"));
    // The check box lies inside the effects group, so the click above also shows that input
    // reaches a nested control.
    EXPECT_EQ(field("chkBold").containerControl(), &field("lblEffects"));
    clickButton("cmdOK");
    container::ObjectRef label = object("lblName");
    EXPECT_EQ(label->get("FontName").toString(), "Courier New");
    EXPECT_DOUBLE_EQ(label->get("FontSize").toDouble(), 12.0);
    EXPECT_TRUE(label->get("FontBold").toBool());
    // Italic was not clicked, so it must stay off although bold from the same group was written.
    EXPECT_FALSE(label->get("FontItalic").toBool());
}

TEST_F(PagesTest, ThePicturePageLoadsPreviewsClearsAndReportsBadFiles) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("formpages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string bitmap = writeBitmap(folder / "dot.bmp");
    const std::string text = (folder / "notes.txt").string();
    std::ofstream(text) << "not a picture";

    designForm(kControlsForm);
    auto& d = openPages("imgLogo");
    field("txtFile").let("Text", Variant(bitmap));
    // The preview follows the typed path at once, before Apply touches the control.
    EXPECT_TRUE(field("imgPreview").get("Picture").toObject() != nullptr);
    clickButton("cmdApply");
    container::ObjectRef image = object("imgLogo");
    EXPECT_GT(image->get("Picture").toObject()->get("Width").toLong(), 0);

    // A file that is no picture is reported on Apply, and the page still counts as changed, so the
    // user can correct the path.
    field("txtFile").let("Text", Variant(text));
    clickButton("cmdApply");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].prompt, "Invalid picture");
    EXPECT_TRUE(d.changed());

    click(field("cmdClear"), 10, 8);
    clickButton("cmdApply");
    // Still one message, the earlier one: clearing drops the bad path, so this Apply succeeds.
    EXPECT_EQ(messages.size(), 1u);
    // A cleared picture is still an object, but with a handle of 0.
    EXPECT_EQ(image->get("Picture").toObject()->get("Handle").toLong(), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pagestest
