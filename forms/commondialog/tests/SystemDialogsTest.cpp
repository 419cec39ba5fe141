// The platform's dialog calls answered by the form host's dialogs, driven as a user would:
// each step runs the next time the dialog's loop has nothing to do.

#include "forms/commondialog/SystemDialogs.h"

#include "forms/commondialog/ColorDialog.h"
#include "forms/commondialog/ColorGrid.h"
#include "forms/commondialog/FileDialog.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/kernel/Root.h"
#include "platform/user/CommonDialogCalls.h"
#include "platform/user/DialogProviders.h"
#include "platform/user/Screenshots.h"
#include "platform/user/User.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Step = std::function<void()>;

// Holds one file record and one colour record with the buffers they point to, so a test changes
// just the fields it is about. The calls under test are the platform's own; SetUp installs the
// form host's dialogs behind them, and drive feeds those dialogs their input.
class SystemDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        user::dialogs::clearScriptedAnswers();
        forms::controls::registerIntrinsicControls();
        forms::commondialog::installSystemDialogs();
        // The process id keeps test programs running at the same time out of each other's folders.
        // Anything left under that name is deleted first.
        root = fs::temp_directory_path() / ("fw-sysdlg-" + std::to_string(::getpid()));
        fs::remove_all(root);
        win::setSuiteRoot(root);
        data = win::hostPath("C:\\");
        data /= "DATA";
        fs::create_directories(data);
        for (const char* name : {"notes.txt", "song.wav"}) {
            std::ofstream(data / name) << "x";
        }
        // The answer is read when a box appears, not when this is installed, so a test can set it
        // at any point before the question comes.
        forms::setMsgBoxAnswerer([this](const forms::MsgBoxCall& call) {
            boxes.push_back(call.prompt);
            return answer;
        });
        ofn.lStructSize = win::kOpenFileNameSize32;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        // Each description and pattern ends in a zero, and the list ends in an empty string. The
        // literal's own terminator after the last \0 supplies that second zero.
        ofn.lpstrFilter = "Text files\0*.txt\0Everything\0*.*\0";
        ofn.lpstrInitialDir = "C:\\DATA";
        cc.lStructSize = win::kChooseColorSize32;
        // The record points at the fixture's array, so custom colours accepted in the dialog can
        // be read from custom afterwards.
        cc.lpCustColors = custom.data();
    }
    void TearDown() override {
        // The answerer holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        forms::setMsgBoxAnswerer(nullptr);
        user::setIdleHandler(nullptr);
        user::dialogs::fileDialogs().install(nullptr);
        user::dialogs::colorDialogs().install(nullptr);
        user::resetHeadlessSession({1024, 768});
        win::setSuiteRoot({});
        fs::remove_all(root);
    }

    // Runs the call while the steps drive the dialog; every step must have run.
    template <class Call> win::BOOL drive(Call call, std::vector<Step> steps) {
        // The handler below uses this counter and the steps by reference, so it is removed again
        // before the function returns.
        size_t next = 0;
        user::setIdleHandler([&] {
            if (next >= steps.size()) {
                return false;
            }
            // The counter moves on before the step runs. If a step opens a loop of its own that
            // goes idle, the next step runs there and not the same one again.
            steps[next++]();
            return true;
        });
        win::BOOL result = call();
        user::setIdleHandler(nullptr);
        // Input still queued when the dialog closes would otherwise reach the next dialog a test
        // opens.
        user::clearQueue();
        EXPECT_EQ(next, steps.size()) << "the dialog closed before every step ran";
        return result;
    }

    // Throws when another window is active, because a reference has to be returned; the exception
    // fails the test with the name of the form that was expected.
    static forms::Form& dialog(const char* name) {
        forms::Form* form = forms::formOfWindow(win::GetActiveWindow());
        if (form == nullptr || form->name() != name) {
            throw std::runtime_error(std::string("no ") + name + " is active");
        }
        return *form;
    }
    static forms::IntrinsicControl& in(const char* form, const char* control) {
        forms::IntrinsicControl* c = dialog(form).intrinsic(control);
        if (c == nullptr) {
            throw std::runtime_error(std::string("no control ") + control);
        }
        return *c;
    }
    static void press(win::UINT vk) { user::script::press(vk); }

    fs::path root, data;
    char file[260] = {};
    char title[64] = {};
    win::OPENFILENAMEA ofn;
    std::array<win::COLORREF, 16> custom{};
    win::CHOOSECOLORA cc;
    int32_t answer = forms::vbOK;
    std::vector<std::string> boxes;
};

constexpr const char* kFile = forms::commondialog::FileDialog::kFormName;
constexpr const char* kColor = forms::commondialog::ColorDialog::kFormName;

TEST_F(SystemDialogsTest, OpenPicksAFileFromTheListAndTheRecordSaysWhich) {
    ofn.lpstrTitle = "Pick a text";
    ofn.Flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
    const win::BOOL ok = drive([&] { return win::GetOpenFileNameA(&ofn); },
                               {[] {
                                    EXPECT_EQ(dialog(kFile).caption(), "Pick a text");
                                    // The first filter entry is in force, so of the two files in
                                    // the folder song.wav is left out.
                                    EXPECT_EQ(in(kFile, "filFiles").get("ListCount").toLong(), 1);
                                    in(kFile, "filFiles").takeFocus();
                                    press(win::VK_DOWN); // the only entry: notes.txt
                                },
                                [] { press(win::VK_RETURN); }});
    ASSERT_EQ(ok, 1);
    EXPECT_STREQ(file, "C:\\DATA\\notes.txt");
    EXPECT_STREQ(title, "notes.txt");
    // The offset of the name within the path: "C:\DATA\" takes eight characters, so notes.txt
    // begins at index 8.
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

// The first name leads to the question, answered No, so the dialog stays open and the second step
// types a name that is free.
TEST_F(SystemDialogsTest, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
    ofn.Flags = win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST;
    ofn.lpstrDefExt = "txt";
    // Chooses "Everything", counted from one. The user does not change it, so the record must
    // still say 2 at the end.
    ofn.nFilterIndex = 2;
    answer = forms::vbNo;
    const win::BOOL ok = drive([&] { return win::GetSaveFileNameA(&ofn); },
                               {[] {
                                    EXPECT_EQ(dialog(kFile).caption(), "Save As");
                                    in(kFile, "txtFileName").let("Text", "notes");
                                    press(win::VK_RETURN); // exists: asked, answered No
                                },
                                [] {
                                    in(kFile, "txtFileName").let("Text", "fresh");
                                    press(win::VK_RETURN);
                                }});
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(boxes.size(), 1u);
    // The user typed "notes" alone, so the extension is added before the check for an existing
    // file; otherwise no question would have been asked.
    EXPECT_NE(boxes[0].find("notes.txt already exists"), std::string::npos) << boxes[0];
    EXPECT_STREQ(file, "C:\\DATA\\fresh.txt");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

// Both calls return 0 on a cancel, as they do on a failure. The extended error of 0 is what tells
// the caller that the user cancelled.
TEST_F(SystemDialogsTest, EscapeCancelsEitherDialogAndLeavesTheRecords) {
    // Recognisable values are put in all three places, so that anything a cancelled dialog writes
    // back shows up in the checks.
    std::strcpy(file, "keep");
    custom[0] = 0x111111;
    cc.rgbResult = 0x222222;
    EXPECT_EQ(drive([&] { return win::GetOpenFileNameA(&ofn); }, {[] { press(win::VK_ESCAPE); }}),
              0);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_STREQ(file, "keep");
    EXPECT_EQ(drive([&] { return win::ChooseColorA(&cc); }, {[] {
                                                                 // Moves the choice first, so that there is a changed
                                                                 // colour for Escape to throw away.
                                                                 in(kColor, "grdBasic").takeFocus();
                                                                 press(win::VK_RIGHT);
                                                             },
                                                             [] { press(win::VK_ESCAPE); }}),
              0);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_EQ(cc.rgbResult, 0x222222u);
    EXPECT_EQ(custom[0], 0x111111u);
}

TEST_F(SystemDialogsTest, ColourPickedWithArrowsAndMouseAndAddedToTheCustomColours) {
    const auto& basic = forms::commondialog::ColorDialog::basicColors();
    // This flag makes the dialog start from rgbResult; the first step relies on it to find cell 9
    // chosen.
    cc.Flags = win::CC_RGBINIT;
    cc.rgbResult = basic[9];
    // A colour away from the first cell, which must be shown in the dialog and survive the
    // addition made below.
    custom[5] = 0x0A0B0C;
    const win::BOOL ok = drive(
        [&] { return win::ChooseColorA(&cc); },
        {[&] {
             auto& grid = static_cast<forms::commondialog::ColorGrid&>(in(kColor, "grdBasic"));
             EXPECT_EQ(grid.selected(), 9); // the starting colour is chosen
             EXPECT_EQ(in(kColor, "txtColor").get("Text").toString(),
                       user::dialogs::colorText(basic[9]));
             auto& customGrid =
                 static_cast<forms::commondialog::ColorGrid&>(in(kColor, "grdCustom"));
             EXPECT_EQ(customGrid.cells()[5], 0x0A0B0Cu);
             user::saveWindowPng(dialog(kColor).hwnd(),
                                 std::string(FORMWORK_TEST_BINARY_DIR) + "/colour-dialog.png");
             grid.takeFocus();
             // The grid has eight cells to a row, so down from 9 is 17.
             press(win::VK_DOWN); // one row down: cell 17
         },
         [&] {
             EXPECT_EQ(in(kColor, "txtColor").get("Text").toString(),
                       user::dialogs::colorText(basic[17]));
             // The chosen colour, cell 17, goes into the first custom cell and stays there when
             // another basic colour is picked next.
             user::script::pressWithAlt('A'); // Add to Custom Colors
         },
         [&] {
             // A click on the last cell of the first row.
             auto& grid = static_cast<forms::commondialog::ColorGrid&>(in(kColor, "grdBasic"));
             // With eight cells to a row counted from zero, 7 ends the first one. The click goes
             // to the middle of the cell, clear of its borders.
             win::RECT r = grid.cellRect(7);
             win::POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
             // The cell's rectangle is relative to the grid, while the scripted click takes a
             // point on the screen.
             win::ClientToScreen(grid.hwnd(), &p);
             user::script::click(p);
         },
         [] { press(win::VK_RETURN); }});
    ASSERT_EQ(ok, 1);
    // The last pick is the answer, and the colour added earlier is kept apart from it in
    // custom[0].
    EXPECT_EQ(cc.rgbResult, basic[7]);
    EXPECT_EQ(custom[0], basic[17]);
    EXPECT_EQ(custom[5], 0x0A0B0Cu);
}

TEST(ColorDialogColors, FortyEightDifferentBasicColours) {
    // A copy, because sorting would otherwise disturb the order that the grid's cell numbers rely
    // on. Once sorted, equal colours would be neighbours, so finding no equal pair proves them all
    // different.
    std::vector<win::COLORREF> colors = forms::commondialog::ColorDialog::basicColors();
    ASSERT_EQ(colors.size(), 48u);
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::adjacent_find(colors.begin(), colors.end()), colors.end());
}

TEST_F(SystemDialogsTest, ATypedColourIsTheAnswer) {
    const win::BOOL ok = drive([&] { return win::ChooseColorA(&cc); }, {[] {
                                   in(kColor, "txtColor").let("Text", "#123456");
                                   press(win::VK_RETURN);
                               }});
    ASSERT_EQ(ok, 1);
    // The text gives red, green and blue in that order, two hexadecimal digits each. A COLORREF
    // keeps red in its lowest byte, so the number itself is 0x563412 and not 0x123456.
    EXPECT_EQ(cc.rgbResult, win::RGB(0x12, 0x34, 0x56));
}

} // namespace
