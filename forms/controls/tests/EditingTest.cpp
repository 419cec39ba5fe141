// Text box editing as classic dialogs have it: whole UTF-8 characters, word moves, selection
// with Shift, the clipboard keys, undo, the double click and the right-button menu.

#include "forms/controls/TextBox.h"
#include "forms/controls/tests/ControlsTestSupport.h"
#include "platform/user/Clipboard.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/User.h"

#include <functional>

namespace controlstest {
namespace {

using container::Variant;

const char* kForm = R"(form frmEdit {
    Width = 6000&
    Height = 3000&
    control VB.TextBox txtIn {
        Left = 120&
        Top = 120&
        Width = 4000&
        Height = 300&
    }
}
)";

class EditingTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        show(kForm);
        record("txtIn", "Change");
        control("txtIn").takeFocus();
    }
    std::string text() { return control("txtIn").get("Text").toString(); }
    int32_t selStart() { return control("txtIn").get("SelStart").toLong(); }
    int32_t selLength() { return control("txtIn").get("SelLength").toLong(); }
    std::string clip() { return user::clipboardText().value_or("<none>"); }
    // Right-clicks the box and, once its menu is up, presses the keys (each pumped alone).
    void contextMenu(const std::vector<win::UINT>& keysInMenu) {
        size_t next = 0;
        bool sawMenu = false;
        user::setIdleHandler([&] {
            if (next >= keysInMenu.size()) {
                return false;
            }
            sawMenu = sawMenu || user::menuLoopActive();
            user::script::press(keysInMenu[next++]);
            return true;
        });
        user::script::click(screenPoint("txtIn", 30, 10), 2);
        pump();
        user::setIdleHandler(nullptr);
        EXPECT_TRUE(sawMenu);
    }
};

TEST_F(EditingTest, KeysEditAndSelectWholeCharactersAndWords) {
    struct Case {
        const char* keys; // see ControlsTest::keys
        const char* text;
        int32_t selStart;
        int32_t selLength;
    };
    // ä is two bytes, € three, 😀 four: the caret never stops inside one.
    const Case cases[] = {
        {"'a.b,c;d/e-f=g[h]i_notes.txt (äö) #1!'", "a.b,c;d/e-f=g[h]i_notes.txt (äö) #1!", 38, 0},
        {"'aä€😀b' Back Back", "aä€", 6, 0},
        {"'aäb' Left Shift+Left", "aäb", 1, 2},
        {"'aäb' Home Right Right Delete", "aä", 3, 0},
        {"'x€y' Home Shift+Right Shift+Right", "x€y", 0, 4},
        {"'one two  three' Ctrl+Left", "one two  three", 9, 0},
        {"'one two  three' Ctrl+Left Ctrl+Left", "one two  three", 4, 0},
        {"'one two  three' Home Ctrl+Right", "one two  three", 4, 0},
        {"'one two  three' Home Ctrl+Right Ctrl+Shift+Right", "one two  three", 4, 5},
        {"'héllo wörld' Ctrl+Left Ctrl+Shift+Left", "héllo wörld", 0, 7},
        {"'hello' Home Shift+End", "hello", 0, 5},
        {"'hello' Shift+Home 'J'", "J", 1, 0},
        {"'hello' Ctrl+A Back", "", 0, 0},
        {"'abc' Shift+Left Left", "abc", 2, 0}, // a selection collapses to its start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        control("txtIn").let("Text", Variant(""));
        keys(c.keys);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(selStart(), c.selStart);
        EXPECT_EQ(selLength(), c.selLength);
    }
}

TEST_F(EditingTest, ClipboardKeysCutCopyAndPaste) {
    struct Case {
        const char* keys;
        const char* text;
        const char* clipboard;
    };
    const Case cases[] = {
        {"'abc def' Ctrl+Shift+Left Ctrl+C", "abc def", "def"},
        {"'abc def' Ctrl+Shift+Left Ctrl+X", "abc ", "def"},
        {"'abc def' Ctrl+Shift+Left Ctrl+Insert End 'x'", "abc defx", "def"},
        {"'abc def' Ctrl+Shift+Left Shift+Delete", "abc ", "def"},
        {"'abc def' Ctrl+Shift+Left Ctrl+X Home Ctrl+V", "defabc ", "def"},
        {"'abc def' Ctrl+Shift+Left Ctrl+C Home Shift+Insert Shift+Insert", "defdefabc def", "def"},
        {"'äöü' Shift+Home Ctrl+C", "äöü", "äöü"},
        {"'nothing selected' Ctrl+C Ctrl+X", "nothing selected", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        user::clearClipboard();
        control("txtIn").let("Text", Variant(""));
        keys(c.keys);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(clip(), c.clipboard);
    }
    // One line takes the first line of what the clipboard holds.
    control("txtIn").let("Text", Variant(""));
    user::setClipboardText("first\r\nsecond");
    keys("Ctrl+V");
    EXPECT_EQ(text(), "first");
}

TEST_F(EditingTest, UndoTakesBackTheLastEditAndAgainRedoesIt) {
    struct Case {
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"'abc' Ctrl+Z", ""},             // a run of typing is one step
        {"'abc' Ctrl+Z Ctrl+Z", "abc"},   // undoing the undo
        {"'abc' Back Ctrl+Z", "abc"},     // Backspace is a step of its own
        {"'abc' Home 'x' Ctrl+Z", "abc"}, // moving the caret ends the run
        {"'ab' Shift+Home Ctrl+X Ctrl+Z", "ab"},
        {"'ab' Ctrl+A Ctrl+C End Ctrl+V Ctrl+Z", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        control("txtIn").let("Text", Variant("")); // the program's text leaves nothing to undo
        keys("Ctrl+Z");
        EXPECT_EQ(text(), "");
        keys(c.keys);
        EXPECT_EQ(text(), c.text);
    }
}

TEST_F(EditingTest, LimitsPasswordsAndLockedBoxesHoldForEveryKey) {
    // MaxLength counts bytes and never keeps half a character.
    control("txtIn").let("MaxLength", Variant(int32_t(4)));
    keys("'aää'");
    EXPECT_EQ(text(), "aä");
    user::setClipboardText("ööö");
    keys("Ctrl+V");
    EXPECT_EQ(text(), "aä"); // no room for a whole ö
    control("txtIn").let("MaxLength", Variant(int32_t(0)));

    // A password box shows nothing to the clipboard, and moves over its characters whole.
    control("txtIn").let("Text", Variant(""));
    control("txtIn").let("PasswordChar", Variant("*"));
    user::setClipboardText("kept");
    keys("'sécret' Left Shift+Home Ctrl+C Ctrl+X");
    EXPECT_EQ(clip(), "kept");
    EXPECT_EQ(text(), "sécret");
    EXPECT_EQ(selLength(), 6);
    control("txtIn").let("PasswordChar", Variant(""));

    // A locked box copies but takes no edit.
    control("txtIn").let("Text", Variant("fixed"));
    control("txtIn").let("Locked", Variant(true));
    keys("Ctrl+A Ctrl+C Ctrl+X Shift+Delete Ctrl+V Delete Back 'q' Ctrl+Z");
    EXPECT_EQ(text(), "fixed");
    EXPECT_EQ(clip(), "fixed");
}

TEST_F(EditingTest, KeyPressSeesWholeCharactersAndMayDropOrReplaceThem) {
    std::vector<int> seen;
    form->on("txtIn", "KeyPress", [&](forms::EventArgs& e) {
        int key = static_cast<uint16_t>(e[0].toInteger());
        seen.push_back(key);
        if (key == 0xF6) { // ö: dropped
            e[0] = Variant(int16_t(0));
        } else if (key == 'x') {
            e[0] = Variant(int16_t(0x20AC)); // x becomes €
        }
    });
    keys("'aäöx'");
    EXPECT_EQ(text(), "aä€");
    EXPECT_EQ(seen, (std::vector<int>{'a', 0xE4, 0xF6, 'x'}));
    // A character may also come whole, as its code point.
    win::PostMessageA(win::GetFocus(), win::WM_CHAR, 0x263A, 1);
    pump();
    EXPECT_EQ(text(), "aä€☺");
    // A continuation byte whose start went elsewhere is dropped, not inserted.
    win::PostMessageA(win::GetFocus(), win::WM_CHAR, 0xA9, 1);
    pump();
    EXPECT_EQ(text(), "aä€☺");
    EXPECT_EQ(count("txtIn.Change"), 4);
}

TEST_F(EditingTest, DoubleClickSelectsTheWordUnderThePointer) {
    control("txtIn").let("Text", Variant("alpha beta"));
    doubleClick("txtIn", 4, 10);
    EXPECT_EQ(control("txtIn").get("SelText").toString(), "alpha");
    doubleClick("txtIn", 250, 10); // past the end: the last word
    EXPECT_EQ(control("txtIn").get("SelText").toString(), "beta");
}

TEST_F(EditingTest, RightButtonMenuRunsTheEditingCommands) {
    user::clearClipboard();
    control("txtIn").let("Text", Variant("abc"));
    contextMenu({'A'}); // Select All
    EXPECT_EQ(selLength(), 3);
    contextMenu({'T'}); // Cut
    EXPECT_EQ(text(), "");
    EXPECT_EQ(clip(), "abc");
    contextMenu({'P'}); // Paste
    contextMenu({'P'});
    EXPECT_EQ(text(), "abcabc");
    contextMenu({'U'}); // Undo
    EXPECT_EQ(text(), "abc");
    keys("Ctrl+A");
    contextMenu({'D'}); // Delete leaves the clipboard alone
    EXPECT_EQ(text(), "");
    EXPECT_EQ(clip(), "abc");

    // A greyed item's key closes the menu and does nothing.
    control("txtIn").let("Text", Variant("locked"));
    control("txtIn").let("Locked", Variant(true));
    keys("Ctrl+A");
    contextMenu({'T'});
    EXPECT_EQ(text(), "locked");
    EXPECT_EQ(clip(), "abc");
    EXPECT_FALSE(user::menuLoopActive());
}

TEST_F(EditingTest, RightButtonMenuGreysWhatCannotBeDone) {
    struct Case {
        const char* what;
        const char* text;
        bool select, locked, password, clipboard, typed;
        const char* enabled; // Undo, Cut, Copy, Paste, Delete, Select All: 1 enabled
    };
    const Case cases[] = {
        {"empty box", "", false, false, false, false, false, "000000"},
        {"text, nothing selected", "abc", false, false, false, false, false, "000001"},
        {"all selected, clipboard", "abc", true, false, false, true, false, "011110"},
        {"after typing", "", false, false, false, false, true, "100000"},
        {"locked", "abc", true, true, false, true, false, "001000"},
        {"password", "abc", true, false, true, true, false, "000110"},
    };
    const win::UINT ids[] = {1, 2, 3, 4, 5, 6};
    auto& box = static_cast<forms::controls::TextBox&>(control("txtIn"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.let("Locked", Variant(false));
        box.let("Text", Variant(c.text));
        if (c.typed) {
            keys("'xy' Back Back");
        }
        user::clearClipboard();
        if (c.clipboard) {
            user::setClipboardText("clip");
        }
        if (c.select) {
            keys("Ctrl+A");
        }
        box.let("Locked", Variant(c.locked));
        box.let("PasswordChar", Variant(c.password ? "*" : ""));
        win::HMENU menu = box.editMenu();
        std::string enabled;
        for (win::UINT id : ids) {
            bool grey = (win::GetMenuState(menu, id, win::MF_BYCOMMAND) & win::MF_GRAYED) != 0;
            enabled += grey ? '0' : '1';
        }
        win::DestroyMenu(menu);
        EXPECT_EQ(enabled, c.enabled);
    }
}

} // namespace
} // namespace controlstest
