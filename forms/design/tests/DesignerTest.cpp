// The designer's windows driven by keys as a person presses them: Ctrl+S and Save As write the
// form, Alt+F4 and the close box ask about unsaved changes (Yes saves, No drops them, Cancel
// keeps the designer open with its edits), another existing file is written over only when the
// user agrees, and a save that fails says so and loses nothing.

#include "forms/design/Designer.h"

#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/user/User.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using forms::design::Designer;

// The position and StartUpPosition = 2 are both given, so a test can tell the place stored in the
// file from the place where the window shows. The cancelled Save As test compares the file with
// this whole text.
const char* const kForm = R"(# Formwork form 1
form frmEdit {
    Caption = "Edit me"
    Left = 600&
    Top = 450&
    Width = 4800&
    Height = 3600&
    StartUpPosition = 2%
    control VB.TextBox txtName {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 360&
        Text = "Ann"
    }
}
)";

// Runs a real Designer on a headless screen. Message boxes never wait for a person: a test puts
// its answers into answers_ beforehand and afterwards finds in asked_ what was asked.
class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        folder_ = fs::temp_directory_path() / ("designer-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "edit.form").string();
        std::ofstream(path_) << kForm;
        // The lambda holds this fixture's address, which is why TearDown takes it out again before
        // the fixture is destroyed.
        forms::setMsgBoxAnswerer([this](const forms::MsgBoxCall& call) {
            asked_.push_back(call);
            // A box no test planned for is a failure, but it is still answered, with Cancel, so
            // the designer returns from the call and the test can finish.
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected message box: " << call.prompt;
                return forms::vbCancel;
            }
            // Copied before the pop, which destroys the element.
            const int32_t answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        forms::setMsgBoxAnswerer(nullptr);
        // Removing a folder that is already gone is no error, which the test of a failed save
        // relies on.
        fs::remove_all(folder_);
        user::resetHeadlessSession({1024, 768});
    }

    static std::string read(const std::string& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }

    // Loads path_ as it is on disk at this moment, so a test that needs other contents must write
    // them first.
    std::unique_ptr<Designer> open() {
        auto d = std::make_unique<Designer>(path_);
        d->show();
        return d;
    }

    // Goes through the session, as the property browser does not have to be involved, and checks
    // that the edit counts as a change; otherwise closing would ask nothing and the tests would
    // prove little.
    static void edit(Designer& d, const char* text) {
        d.session().setProperty("txtName", "Text", text);
        ASSERT_TRUE(d.session().dirty());
    }

    // Reads the live control, not the file, so it shows whether an edit survived in the open
    // designer.
    static std::string nameText(Designer& d) {
        return d.session().object("txtName")->get("Text").toString();
    }

    // The modifiers go down before S and come up after it, because the shortcut depends on their
    // being held when S arrives. With shift the same key means Save As. The pump at the end lets
    // the designer handle the keys before the test looks at the result.
    static void ctrlS(Designer& d, bool shift = false) {
        user::script::keyDown(win::VK_CONTROL);
        if (shift) {
            user::script::keyDown(win::VK_SHIFT);
        }
        user::script::press('S');
        if (shift) {
            user::script::keyUp(win::VK_SHIFT);
        }
        user::script::keyUp(win::VK_CONTROL);
        d.pump();
    }

    static void altF4(Designer& d) {
        // The function keys are numbered consecutively, so F1 + 3 is F4.
        user::script::pressWithAlt(win::VK_F1 + 3);
        d.pump();
    }

    fs::path folder_;
    std::string path_;
    // Taken from the front, one for each box, so the answers must stand in the order the boxes
    // come up.
    std::deque<int32_t> answers_;
    std::vector<forms::MsgBoxCall> asked_;
};

TEST_F(DesignerTest, CtrlSWritesTheFormToItsOwnFileWithoutAsking) {
    auto d = open();
    edit(*d, "Bo");
    ctrlS(*d);
    EXPECT_NE(read(path_).find("Text = \"Bo\""), std::string::npos) << read(path_);
    EXPECT_FALSE(d->session().dirty());
    EXPECT_TRUE(asked_.empty());
    EXPECT_FALSE(d->closed());
}

TEST_F(DesignerTest, ClosingWithChangesAsksYesNoCancel) {
    // Only Cancel keeps the designer open and only Yes writes the file. The ways of closing
    // include both windows, since closing either one closes the whole designer.
    const struct {
        const char* how;
        int32_t answer;
        bool closes;
        bool saved;
    } cases[] = {
        {"Alt+F4", forms::vbCancel, false, false},
        {"Alt+F4", forms::vbYes, true, true},
        {"Alt+F4", forms::vbNo, true, false},
        {"form close box", forms::vbCancel, false, false},
        {"browser close box", forms::vbYes, true, true},
        {"browser close box", forms::vbNo, true, false},
    };
    const std::string original = read(path_);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " answered " + std::to_string(c.answer));
        // An earlier case that answered Yes has left "Bo" in the file. Without putting the old
        // text back, a later No would seem to have saved.
        std::ofstream(path_) << original;
        asked_.clear();
        auto d = open();
        edit(*d, "Bo");
        answers_ = {c.answer};
        if (std::string(c.how) == "Alt+F4") {
            altF4(*d);
        } else {
            forms::Form& window =
                std::string(c.how) == "form close box" ? d->session().form() : d->browser()->form();
            // Posted, so the close goes through the message queue and takes effect in the pump
            // that follows.
            win::PostMessageA(window.hwnd(), win::WM_CLOSE, 0, 0);
            d->pump();
        }
        // One question for the whole designer, although two windows close.
        ASSERT_EQ(asked_.size(), 1u);
        // The low three bits of the value select the set of buttons; the mask drops the icon and
        // other flags that may be added to it.
        EXPECT_EQ(asked_[0].buttons & 7, forms::vbYesNoCancel);
        EXPECT_NE(asked_[0].prompt.find("edit.form"), std::string::npos) << asked_[0].prompt;
        EXPECT_EQ(d->closed(), c.closes);
        EXPECT_EQ(d->session().form().unloaded(), c.closes);
        EXPECT_EQ(d->browser()->form().unloaded(), c.closes);
        EXPECT_EQ(read(path_).find("Text = \"Bo\"") != std::string::npos, c.saved);
        if (!c.closes) {
            // Still open, the edit still there and still unsaved; the designer keeps working.
            EXPECT_EQ(nameText(*d), "Bo");
            EXPECT_TRUE(d->session().dirty());
            // The answers are used up by now, so this save would also fail the test if it asked
            // anything.
            ctrlS(*d);
            EXPECT_NE(read(path_).find("Text = \"Bo\""), std::string::npos);
        }
    }
}

TEST_F(DesignerTest, ClosingWithoutChangesAsksNothing) {
    auto d = open();
    altF4(*d);
    EXPECT_TRUE(d->closed());
    EXPECT_TRUE(asked_.empty());
}

TEST_F(DesignerTest, SaveAsWritesTheChosenFileWhichBecomesTheFormsOwn) {
    auto d = open();
    const std::string other = (folder_ / "other.form").string();
    // Keeps the path each Save As proposes, which shows which file the designer regards as the
    // form's own at that time.
    std::vector<std::string> offered;
    d->setFileChooser([&](const std::string& current) {
        offered.push_back(current);
        return std::optional<std::string>(other);
    });
    edit(*d, "Bo");
    // other.form does not exist yet, so no question about replacing it is expected and no answer
    // is prepared.
    ctrlS(*d, true);
    ASSERT_EQ(offered, std::vector<std::string>{path_});
    EXPECT_NE(read(other).find("Text = \"Bo\""), std::string::npos);
    EXPECT_EQ(read(path_).find("Text = \"Bo\""), std::string::npos); // the old file as it was
    EXPECT_EQ(d->session().path(), other);
    EXPECT_FALSE(d->session().dirty());

    // From now on Ctrl+S and F12 start from the new file.
    edit(*d, "Cy");
    ctrlS(*d);
    EXPECT_NE(read(other).find("Text = \"Cy\""), std::string::npos);
    // F1 + 11 is F12. The chooser returns other.form again, which exists by now, but it is the
    // file the form already belongs to.
    user::script::press(win::VK_F1 + 11);
    d->pump();
    EXPECT_EQ(offered.back(), other);
    EXPECT_TRUE(asked_.empty()); // its own file: nothing to confirm
}

TEST_F(DesignerTest, AnotherExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const std::string other = (folder_ / "taken.form").string();
    const struct {
        int32_t answer;
        bool replaced;
    } cases[] = {{forms::vbNo, false}, {forms::vbYes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Opening the stream empties the file first, so each round starts with the same contents
        // to protect.
        std::ofstream(other) << "keep me\n";
        asked_.clear();
        auto d = open();
        d->setFileChooser([&](const std::string&) { return std::optional<std::string>(other); });
        edit(*d, "Bo");
        answers_ = {c.answer};
        // The result tells whether the form was written. After No it is false, and the session
        // keeps both its old path and its unsaved changes.
        EXPECT_EQ(d->saveAs(), c.replaced);
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_NE(asked_[0].prompt.find("taken.form already exists"), std::string::npos);
        EXPECT_EQ(read(other) == "keep me\n", !c.replaced);
        EXPECT_EQ(d->session().path(), c.replaced ? other : path_);
        EXPECT_EQ(d->session().dirty(), !c.replaced);
    }
}

TEST_F(DesignerTest, ACancelledSaveAsWritesNothing) {
    auto d = open();
    d->setFileChooser([](const std::string&) { return std::optional<std::string>(); });
    edit(*d, "Bo");
    EXPECT_FALSE(d->saveAs());
    EXPECT_EQ(read(path_), kForm);
    EXPECT_TRUE(d->session().dirty());
    // edit.form is the one entry in the folder, so giving up leaves no partial or temporary file
    // behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(DesignerTest, AFailedSaveIsReportedAndKeepsTheDesignerOpen) {
    auto d = open();
    edit(*d, "Bo");
    fs::remove_all(folder_); // the file's folder is gone: the save cannot be written
    // The single answer is for the error box; Ctrl+S itself asks nothing.
    answers_ = {forms::vbOK};
    ctrlS(*d);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].buttons & forms::vbCritical, forms::vbCritical);
    EXPECT_TRUE(d->session().dirty());

    // Closing: Yes tries to save, which fails again; the designer stays open with the edit.
    asked_.clear();
    // Yes answers the question about saving, OK the error box that follows when the save fails. In
    // the other order the designer would get OK for a question that offers Yes, No and Cancel.
    answers_ = {forms::vbYes, forms::vbOK};
    altF4(*d);
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_FALSE(d->closed());
    EXPECT_EQ(nameText(*d), "Bo");
}

TEST_F(DesignerTest, TheWindowsStandInsideTheScreenAndTheDesignPositionIsKept) {
    for (win::SIZE screen : {win::SIZE{1024, 768}, win::SIZE{640, 480}}) {
        SCOPED_TRACE(screen.cx);
        // The screen is set before the designer opens, because the windows are fitted to it when
        // they are shown.
        user::resetHeadlessSession(screen);
        // The round before saved Left = 900, so the file is written anew to make the check for 600
        // hold.
        std::ofstream(path_) << kForm;
        auto d = open();
        for (forms::Form* f : {&d->session().form(), &d->browser()->form()}) {
            win::RECT r{};
            win::GetWindowRect(f->hwnd(), &r);
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, screen.cx);
        }
        // Wherever the window shows, the form's Left and Top are its file's.
        EXPECT_EQ(d->session().form().leftTwips(), 600);
        EXPECT_EQ(d->session().form().topTwips(), 450);
        // Changing Left alone shows that the save takes the new value and leaves Top at 450,
        // wherever the window stands on the screen.
        d->session().setProperty("frmEdit", "Left", "900");
        d->session().save();
        EXPECT_NE(read(path_).find("Left = 900&"), std::string::npos) << read(path_);
        EXPECT_NE(read(path_).find("Top = 450&"), std::string::npos) << read(path_);
    }
}

} // namespace
