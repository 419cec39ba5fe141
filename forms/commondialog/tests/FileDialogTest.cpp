// The open and save dialogs driven as a user would: picking from the list, filters, typed
// patterns and folders, the default extension, cancelling, and the prompts that keep the
// dialog open.

#include "forms/commondialog/FileNames.h"
#include "forms/commondialog/tests/DialogDriver.h"
#include "platform/display/KeyCodes.h"
#include "platform/user/Screenshots.h"
#include "platform/user/User.h"

namespace commondialogtest {
namespace {

using container::Variant;
using Names = std::vector<std::string>;

// Description and pattern alternate between the bars, so the eight pieces make four entries, and
// semicolons join several patterns into one entry. The first test relies on there being four and
// on "All Images" standing first.
constexpr const char* kImageFilter =
    "All Images|*.jpg;*.jpeg;*.gif;*.bmp;*.dib|JPEG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "GIF Images (*.gif)|*.gif|Bitmap Images (*.bmp;*.dib)|*.bmp;*.dib";

using FileDialogTest = DialogTest;

// Each step acts on the dialog as the step before it left it. The effect of a click or key is
// checked at the start of the following step, so moving such a check up beside the input would
// read the old state.
TEST_F(FileDialogTest, OpenShowsTitleAndFilterAndPicksAFileFromTheList) {
    control->let("DialogTitle", "Select an Image");
    control->let("Filter", kImageFilter);
    int32_t error =
        run("ShowOpen", {
                            [] {
                                EXPECT_EQ(dialog().caption(), "Select an Image");
                                EXPECT_EQ(text("lblFolder"), "C:\\DATA");
                                EXPECT_EQ(text("cmdOK"), "&Open");
                                EXPECT_EQ(in("cboFilter").get("ListCount").toLong(), 4);
                                EXPECT_EQ(text("cboFilter"), "All Images");
                                // The pattern *.bmp finds logo.BMP, so matching ignores case while
                                // the list keeps the case of the file's own name.
                                EXPECT_EQ(listed(), (Names{"beach.jpg", "logo.BMP"}));
                                // Folders are listed with their full path, unlike the bare names
                                // in the file list.
                                EXPECT_EQ(listed("dirFolders"), (Names{"C:\\DATA\\Sub"}));
                                // The picture is written for people to look at and nothing
                                // compares it. It is taken before the click, so it shows the
                                // dialog with no file picked.
                                user::saveWindowPng(dialog().hwnd(),
                                                    std::string(FORMWORK_TEST_BINARY_DIR) +
                                                        "/commondialog-open.png");
                                click("filFiles", 10, 4); // the first row
                            },
                            [] {
                                EXPECT_EQ(text("txtFileName"), "beach.jpg");
                                // The click left the focus in the list, so Down moves from the
                                // first entry to the second and the name box follows.
                                press(win::VK_DOWN);
                            },
                            [] {
                                EXPECT_EQ(text("txtFileName"), "logo.BMP");
                                press(win::VK_RETURN);
                            },
                        });
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\logo.BMP");
    EXPECT_EQ(control->get("FileTitle").toString(), "logo.BMP");
    // This test never sets FilterIndex, yet it reads 1 afterwards: the dialog writes back the
    // entry in force, counted from one.
    EXPECT_EQ(control->get("FilterIndex").toLong(), 1);
}

// One dialog stays open through all six steps, and the list in each depends on the folder and
// pattern left by the one before. Filter box, typed pattern, typed folder and Up button are
// therefore tested in this order, and a step cannot be moved or dropped by itself.
TEST_F(FileDialogTest, FilterEntriesTypedPatternsAndTypedFoldersChangeTheList) {
    control->let("Filter", "Pictures|*.jpg;*.bmp|Text|*.txt|Sound|*.wav|Everything|*.*");
    // Counted from one, so 2 is the "Text" entry and the first list holds notes.txt.
    control->let("FilterIndex", int16_t(2));
    int32_t error =
        run("ShowOpen", {
                            [] {
                                EXPECT_EQ(listed(), (Names{"notes.txt"}));
                                // Without the focus here, Down would go to another control and the
                                // filter would stay on "Text".
                                in("cboFilter").takeFocus();
                                press(win::VK_DOWN);
                            },
                            [] {
                                EXPECT_EQ(text("cboFilter"), "Sound");
                                EXPECT_EQ(listed(), (Names{"song.wav"}));
                                // A name with a wildcard is taken as a pattern: Enter refilters
                                // the list instead of closing the dialog. It overrides the "Sound"
                                // entry, and *.JPG finds beach.jpg whatever the case.
                                typeName("*.JPG");
                                press(win::VK_RETURN);
                            },
                            [] {
                                EXPECT_EQ(listed(), (Names{"beach.jpg"})); // still open, refiltered
                                // The name of an existing folder opens that folder rather than
                                // being returned as the chosen file.
                                typeName("Sub");
                                press(win::VK_RETURN);
                            },
                            [] {
                                EXPECT_EQ(text("lblFolder"), "C:\\DATA\\Sub");
                                EXPECT_EQ(text("txtFileName"), "");
                                EXPECT_EQ(listed(), Names{}); // the typed pattern stays in force
                                // Folder and pattern can be typed together. From C:\DATA\Sub the
                                // two dots lead to C:\DATA, and *.txt then replaces *.JPG as the
                                // pattern in force.
                                typeName("..\\*.txt");
                                press(win::VK_RETURN);
                            },
                            [] {
                                EXPECT_EQ(text("lblFolder"), "C:\\DATA");
                                EXPECT_EQ(listed(), (Names{"notes.txt"}));
                                click("cmdUp", 10, 10);
                            },
                            [] {
                                EXPECT_EQ(text("lblFolder"), "C:\\");
                                EXPECT_EQ(listed("dirFolders"), (Names{"C:\\DATA", "C:\\WINDOWS"}));
                                // A relative path is resolved against the folder shown, here C:\,
                                // which gives C:\DATA\Sub\deep.txt.
                                typeName("DATA\\Sub\\deep.txt");
                                click("txtFileName", 5, 5); // Enter on Up would go up again
                                press(win::VK_RETURN);
                            },
                        });
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\Sub\\deep.txt");
    EXPECT_EQ(control->get("FileTitle").toString(), "deep.txt");
    // The Down key moved the index from 2 to 3. The patterns typed later changed the list but not
    // the index.
    EXPECT_EQ(control->get("FilterIndex").toLong(), 3); // "Sound" was in force
}

// A wildcard in FileName outranks the chosen filter entry from the start: the entry says *.txt,
// yet the list shows song.wav.
TEST_F(FileDialogTest, APatternAsFileNameFiltersTheFirstList) {
    control->let("Filter", "Text|*.txt");
    control->let("FileName", "*.WAV");
    run("ShowOpen", {[] {
            EXPECT_EQ(text("txtFileName"), "*.WAV");
            EXPECT_EQ(listed(), (Names{"song.wav"}));
            press(win::VK_ESCAPE);
        }});
    EXPECT_FALSE(abandoned);
    // Cancelling keeps the pattern in the property, in the case it was set.
    EXPECT_EQ(control->get("FileName").toString(), "*.WAV");
}

// The rows fix how the extension is formed. A leading "." or "*." is dropped and the case kept, so
// "*.Wav" turns take1 into take1.Wav. A typed extension wins, so take1.mp3 stays, an empty setting
// adds nothing, and a typed full path keeps its own folder.
TEST_F(FileDialogTest, SaveGivesANameWithoutExtensionTheDefaultExtension) {
    struct Case {
        const char* defaultExt;
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"wav", "take1", "C:\\DATA\\take1.wav"},
        {".wav", "take1", "C:\\DATA\\take1.wav"},
        {"*.Wav", "take1", "C:\\DATA\\take1.Wav"},
        {"wav", "take1.mp3", "C:\\DATA\\take1.mp3"},
        {"", "take1", "C:\\DATA\\take1"},
        {"wav", "C:\\DATA\\Sub\\take2", "C:\\DATA\\Sub\\take2.wav"},
    };
    // One control serves all the rows, so FileName still holds the previous answer when the next
    // dialog opens, and the typed name has to replace it.
    for (const Case& c : cases) {
        control->let("DefaultExt", c.defaultExt);
        std::string typed = c.typed;
        int32_t error = run("ShowSave", {[typed] {
                                EXPECT_EQ(dialog().caption(), "Save As");
                                EXPECT_EQ(text("cmdOK"), "&Save");
                                typeName(typed);
                                press(win::VK_RETURN);
                            }});
        EXPECT_EQ(error, 0) << c.typed;
        EXPECT_FALSE(abandoned) << c.typed;
        EXPECT_EQ(control->get("FileName").toString(), c.path) << c.defaultExt << " " << c.typed;
        // The title is the chosen path without its folder, with the added extension included:
        // take2.wav for the last row.
        EXPECT_EQ(control->get("FileTitle").toString(), forms::commondialog::namePart(c.path));
    }
}

// Each of the three ways out is tried with CancelError off and on, and they must be
// indistinguishable to the program: the same error number and an unchanged FileName.
TEST_F(FileDialogTest, CancelLeavesFileNameAloneOrRaises32755) {
    enum class How { Escape, CancelButton, CloseBox };
    const std::pair<bool, How> cases[] = {
        {false, How::Escape},      {true, How::Escape},    {false, How::CancelButton},
        {true, How::CancelButton}, {false, How::CloseBox}, {true, How::CloseBox},
    };
    control->let("FileName", "C:\\DATA\\notes.txt");
    for (const auto& [cancelError, how] : cases) {
        control->let("CancelError", cancelError);
        // A lambda cannot capture a structured binding before C++20, so the value is first copied
        // into an ordinary variable.
        How way = how;
        int32_t error =
            run("ShowOpen", {
                                [] {
                                    // The property holds a full path, but the box shows just its
                                    // name part.
                                    EXPECT_EQ(text("txtFileName"), "notes.txt");
                                    // Typing another name gives the cancel something to discard;
                                    // otherwise the final check on FileName would pass even if the
                                    // dialog stored its text.
                                    typeName("song.wav");
                                },
                                [way] {
                                    if (way == How::Escape) {
                                        press(win::VK_ESCAPE);
                                    } else if (way == How::CancelButton) {
                                        click("cmdCancel", 10, 10);
                                    } else {
                                        // Posting queues the message, so the dialog's own loop
                                        // picks it up after this step has returned, as it would a
                                        // click on the close box.
                                        win::PostMessageA(dialog().hwnd(), win::WM_CLOSE, 0, 0);
                                    }
                                },
                            });
        // Set after the dialog has closed, so it labels the checks below but not those inside the
        // steps.
        SCOPED_TRACE(testing::Message()
                     << "CancelError " << cancelError << ", way " << static_cast<int>(how));
        EXPECT_FALSE(abandoned);
        EXPECT_EQ(error, cancelError ? forms::commondialog::kErrCancel.number : 0);
        if (cancelError) {
            EXPECT_EQ(errorText, "Cancel was selected.");
        }
        EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\notes.txt");
    }
}

// With the flag set, a missing file brings a message and the same dialog goes on, so a second name
// can be typed into it. The second half repeats the missing name with the flag cleared.
TEST_F(FileDialogTest, FileMustExistWarnsAndKeepsTheOpenDialog) {
    control->let("Flags", int32_t(4096));
    int32_t error = run(
        "ShowOpen",
        {
            [] {
                typeName("missing.txt");
                press(win::VK_RETURN);
            },
            [this] {
                // ASSERT returns from this lambda alone. It keeps boxes[0] from being read when no
                // message came, and the test body still goes on.
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(
                    boxes[0].prompt,
                    "missing.txt\nFile not found.\nPlease verify the correct file name was given.");
                EXPECT_EQ(boxes[0].title, "Open");
                typeName("notes.txt");
                press(win::VK_RETURN);
            },
        });
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\notes.txt");

    // Without the flag the name is taken as it is.
    control->let("Flags", int32_t(0));
    run("ShowOpen", {[] {
            typeName("missing.txt");
            press(win::VK_RETURN);
        }});
    // Still the one message from the first half, since boxes is not emptied between the two
    // dialogs.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\missing.txt");
}

// The first row needs its flag and names the missing folder without the file. The other two are
// refused with no flag at all: a trailing separator makes the text a folder, which must exist, and
// "<" and ">" are not allowed in a name. Both of these prompts repeat the text as typed.
TEST_F(FileDialogTest, RefusedNamesWarnAndKeepTheDialog) {
    struct Case {
        int32_t flags;
        const char* typed;
        const char* prompt;
    };
    const Case cases[] = {
        {2048, "C:\\NOWHERE\\x.txt",
         "C:\\NOWHERE\nPath does not exist.\nPlease verify the correct path was given."},
        {0, "C:\\NOWHERE\\",
         "C:\\NOWHERE\\\nPath does not exist.\nPlease verify the correct path was given."},
        {0, "a<b>.txt", "a<b>.txt\nThe file name is not valid."},
    };
    for (const Case& c : cases) {
        control->let("Flags", c.flags);
        // Messages from the previous row would otherwise break the count of one in the second
        // step.
        boxes.clear();
        std::string typed = c.typed;
        run("ShowSave", {
                            [typed] {
                                typeName(typed);
                                press(win::VK_RETURN);
                            },
                            [this, &c] {
                                // The row is captured by reference, which holds because run
                                // returns before the loop moves on to the next row.
                                ASSERT_EQ(boxes.size(), 1u) << c.typed;
                                EXPECT_EQ(boxes[0].prompt, c.prompt);
                                EXPECT_EQ(boxes[0].title, "Save As");
                                // The refusal left the dialog open, so it has to be closed here.
                                press(win::VK_ESCAPE);
                            },
                        });
        EXPECT_FALSE(abandoned) << c.typed;
        // No row ever succeeds, so FileName keeps its initial empty value throughout.
        EXPECT_EQ(control->get("FileName").toString(), "") << c.typed;
    }
}

// The size is checked against the full path once a name is accepted: 17 characters do not fit in
// 12. The call then fails with an error instead of cutting the path short, and the earlier
// FileName stays.
TEST_F(FileDialogTest, APathLongerThanMaxFileSizeRaises20476) {
    control->let("FileName", "C:\\x");
    control->let("MaxFileSize", int16_t(12));
    int32_t error = run("ShowOpen", {[] {
                            typeName("notes.txt"); // C:\DATA\notes.txt: 17 characters
                            press(win::VK_RETURN);
                        }});
    EXPECT_EQ(error, forms::commondialog::kErrBufferTooSmall.number);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\x");
}

TEST_F(FileDialogTest, OverwritePromptAnsweredNoKeepsTheSaveDialog) {
    control->let("Flags", int32_t(2));
    // Answers are used in order: No for the first question, Yes for the second.
    answers = {forms::vbNo, forms::vbYes};
    int32_t error = run(
        "ShowSave",
        {
            [] {
                typeName("notes.txt");
                press(win::VK_RETURN);
            },
            [this] {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].prompt, "notes.txt already exists.\nDo you want to replace it?");
                // The low four bits of a message box's style hold its button set; the mask leaves
                // out the icon and default button bits.
                EXPECT_EQ(boxes[0].buttons & 0xF, forms::vbYesNo);
                EXPECT_EQ(control->get("FileName").toString(), ""); // nothing chosen yet
                // The name is still in the box after the No, so Enter alone asks the same question
                // again and this time gets the Yes.
                press(win::VK_RETURN);
            },
        });
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(abandoned);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\notes.txt");

    // A new name asks nothing.
    run("ShowSave", {[] {
            typeName("fresh.txt");
            press(win::VK_RETURN);
        }});
    // The count stays at the two questions of the first dialog, because fresh.txt does not exist
    // yet.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(control->get("FileName").toString(), "C:\\DATA\\fresh.txt");
}

} // namespace
} // namespace commondialogtest
