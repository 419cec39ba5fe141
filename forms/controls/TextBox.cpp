/*
 * Shows an EditBuffer as a text box and turns keys, mouse, clipboard, menu and properties into
 * calls on it. The buffer holds text, caret, selection and undo, while this class adds locking,
 * password marks and the single-line rules. Edits end in edited(), which repaints and raises
 * Change if the text changed; moves of the caret only repaint. Positions are byte offsets into
 * UTF-8 text, which shownOffset() maps to the drawn string and offsetAt() finds from a pixel.
 * paint() settles scroll_, and offsetAt() relies on it, so clicks follow what was last painted.
 */
#include "forms/controls/TextBox.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/Clipboard.h"
#include "platform/user/User.h"

#include <optional>

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {
// Pixels left free at each side inside the frame. paint() and offsetAt() must use the same figure,
// or clicks land beside the character aimed at.
constexpr int kInset = 2;
}

TextBox::TextBox() : DispatchObject(0x80000008, 0x80000005) {
    setClassName("VB.TextBox");
}

// Built on the first call and shared by all text boxes from then on.
const container::DispatchTableBase& TextBox::table() {
    using T = TextBox;
    static const auto t =
        addStyleMembers(container::DispatchTable<T>("TextBox", "_TextBox"))
            .property(
                {"Text", kOwnId, VarType::String, "The text in the box"},
                [](T& c) { return Variant(c.text()); },
                [](T& c, const Variant& v) { c.setText(v.toString()); })
            .property(
                {"Locked", kOwnId + 1, VarType::Boolean, "The user may read but not edit"},
                [](T& c) { return Variant(c.locked()); },
                [](T& c, const Variant& v) { c.setLocked(v.toBool()); })
            .property(
                {"MaxLength", kOwnId + 2, VarType::Long, "Most characters typed; 0 no limit"},
                [](T& c) { return Variant(c.maxLength()); },
                [](T& c, const Variant& v) { c.setMaxLength(v.toLong()); })
            .property(
                {"SelStart", kOwnId + 3, VarType::Long, "Start of the selection", {}, true},
                [](T& c) { return Variant(int32_t(c.edit().selStart())); },
                [](T& c, const Variant& v) {
                    // Negative starts are raised to 0 before the cast, where -1 would turn into a
                    // huge size_t.
                    c.edit().setSelStart(size_t(std::max<int32_t>(0, v.toLong())));
                    // edit() hands out the bare buffer, which does not repaint the box, so that is
                    // asked for here.
                    c.selectionChanged();
                })
            .property(
                {"SelLength", kOwnId + 4, VarType::Long, "Length of the selection", {}, true},
                [](T& c) { return Variant(int32_t(c.edit().selLength())); },
                [](T& c, const Variant& v) {
                    c.edit().setSelLength(size_t(std::max<int32_t>(0, v.toLong())));
                    c.selectionChanged();
                })
            .property(
                {"SelText",
                 kOwnId + 5,
                 VarType::String,
                 "The selected text; setting replaces it",
                 {},
                 true},
                [](T& c) { return Variant(c.edit().selText()); },
                [](T& c, const Variant& v) { c.setSelText(v.toString()); })
            .property(
                {"MultiLine", kOwnId + 6, VarType::Boolean, "Several lines, Enter breaks"},
                [](T& c) { return Variant(c.multiLine()); },
                [](T& c, const Variant& v) { c.setMultiLine(v.toBool()); })
            .property(
                {"PasswordChar", kOwnId + 7, VarType::String, "Shown for each character"},
                [](T& c) { return Variant(c.passwordChar()); },
                [](T& c, const Variant& v) { c.setPasswordChar(v.toString()); })
            .property(
                {"BorderStyle", kOwnId + 8, VarType::Integer, "0 none, 1 sunken"},
                [](T& c) { return Variant(c.borderStyle()); },
                [](T& c, const Variant& v) { c.setBorderStyle(checkedRange(v, 0, 1)); })
            .property(
                {"Alignment", kOwnId + 9, VarType::Integer, "0 left, 1 right, 2 centred"},
                [](T& c) { return Variant(c.alignment()); },
                [](T& c, const Variant& v) { c.setAlignment(checkedRange(v, 0, 2)); })
            .event({"Change", kOwnId + 20});
    return t;
}

// Setting the text already there raises no Change and leaves the scroll position alone.
void TextBox::setText(std::string v) {
    if (v == edit_.text()) {
        edit_.forgetUndo(); // whatever the program sets is not the user's to undo
        return;
    }
    edit_.setText(std::move(v));
    scroll_ = 0;
    edited(true);
}

void TextBox::setMaxLength(int32_t v) {
    if (v < 0) {
        // Refused before the cast to size_t, which would turn a negative limit into an enormous
        // one.
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    edit_.setMaxLength(size_t(v));
}

// Replaces the selection, or inserts at the caret if there is none. locked_ is not consulted, as
// it binds the user and not the program.
void TextBox::setSelText(const std::string& v) {
    size_t keep = edit_.maxLength();
    edit_.setMaxLength(0); // the program's text is not held to MaxLength
    // Empty text means deletion. The length test matters because backspace() with nothing selected
    // would take the character before the caret.
    bool changed = v.empty() ? edit_.selLength() > 0 && edit_.backspace() : edit_.insert(v);
    edit_.setMaxLength(keep);
    edited(changed);
}

void TextBox::setMultiLine(bool v) {
    multiLine_ = v;
    invalidate();
}

// An empty string turns masking off. The limit is one byte, because shown() repeats just
// passwordChar_[0]; a mark that needs several bytes in UTF-8 is refused.
void TextBox::setPasswordChar(std::string v) {
    if (v.size() > 1) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    passwordChar_ = std::move(v);
    invalidate();
}

void TextBox::setBorderStyle(int16_t v) {
    borderStyle_ = v;
    invalidate();
}

void TextBox::setAlignment(int16_t v) {
    alignment_ = v;
    invalidate();
}

// Claims Enter for a multi-line box, where character() turns it into a line break.
bool TextBox::wantsKey(win::UINT vk) const {
    return multiLine_ && vk == static_cast<win::UINT>(win::VK_RETURN);
}

void TextBox::edited(bool changed) {
    invalidate();
    if (changed) {
        // Raised last, when the buffer already holds the new text. A handler may set Text again;
        // setText() returns early on equal text, which ends such a loop once the text settles.
        fire("Change");
    }
}

std::string TextBox::shown() const {
    if (passwordChar_.empty()) {
        return edit_.text();
    }
    // One mark for each character and not each byte, so a two-byte letter shows as a single mark.
    return std::string(shownOffset(edit_.text().size()), passwordChar_[0]);
}

// Without a mark the two strings are the same. With one, the characters before pos are counted by
// skipping continuation bytes: in "aéb", byte 3 is where b starts and maps to 2.
size_t TextBox::shownOffset(size_t pos) const {
    if (passwordChar_.empty()) {
        return pos;
    }
    size_t chars = 0;
    for (size_t i = 0; i < pos && i < edit_.text().size(); ++i) {
        chars += isUtf8Continuation(static_cast<unsigned char>(edit_.text()[i])) ? 0 : 1;
    }
    return chars;
}

// Measures ever longer prefixes until one reaches the target, then takes the nearer of the last
// two boundaries. With boundaries at 0, 10 and 20 pixels, a target of 14 picks the one at 10, and
// 15, the midpoint, picks the one at 20. A point past the text gives its end.
size_t TextBox::offsetAt(int x) {
    if (!hwnd()) {
        return 0;
    }
    std::string s = shown();
    win::HDC dc = win::GetDC(hwnd());
    size_t best = edit_.text().size();
    {
        // The inner block ends the font's scope before the device context is released.
        ScopedFont f(dc, font());
        // Takes off the margin and the 2-pixel frame and adds the pixels scrolled out: in a framed
        // box with scroll_ 0, x = 14 gives 10.
        int target = x - kInset - (borderStyle_ ? 2 : 0) + scroll_;
        int before = 0;
        size_t previous = 0;
        // Only character boundaries are candidates: the caret never lands inside a character.
        for (size_t i = 0;; i = edit_.nextChar(i)) {
            win::SIZE a;
            win::GetTextExtentPoint32A(dc, s.c_str(), int(shownOffset(i)), &a);
            if (a.cx >= target) {
                best = (i > 0 && target - before < a.cx - target) ? previous : i;
                break;
            }
            if (i >= edit_.text().size()) {
                break;
            }
            before = a.cx;
            previous = i;
        }
    }
    win::ReleaseDC(hwnd(), dc);
    return best;
}

void TextBox::mouseDown(int x, int) {
    // With Shift held, the click extends the selection instead of placing the caret anew.
    edit_.moveTo(offsetAt(x), (shiftState() & 1) != 0);
    invalidate();
}

void TextBox::mouseMove(int x, int, bool leftHeld) {
    // The capture test ignores a button that was pressed in another window and is now dragged
    // across this one.
    if (leftHeld && win::GetCapture() == hwnd()) {
        edit_.moveTo(offsetAt(x), true);
        invalidate();
    }
}

void TextBox::doubleClick(int x, int) {
    size_t from = 0, to = 0;
    edit_.wordAt(offsetAt(x), from, to);
    edit_.select(from, to);
    invalidate();
}

// Returns whether the key was a move. With bytes 2 to 5 of plain ASCII selected and the caret at
// 5, Left goes to 2 and Right to 5, while Shift+Left moves the caret to 4 and keeps selecting.
// Ctrl goes by words even when there is a selection.
bool TextBox::moveKey(win::UINT vk, bool ctrl, bool extend) {
    size_t c = edit_.caret();
    bool selected = edit_.selLength() > 0 && !extend;
    size_t end = edit_.selStart() + edit_.selLength();
    switch (static_cast<int>(vk)) {
    case win::VK_LEFT:
        // Without Shift a selection collapses to its start.
        edit_.moveTo(ctrl       ? edit_.previousWord(c)
                     : selected ? edit_.selStart()
                                : edit_.previousChar(c),
                     extend);
        return true;
    case win::VK_RIGHT:
        edit_.moveTo(ctrl ? edit_.nextWord(c) : selected ? end : edit_.nextChar(c), extend);
        return true;
    // Home and End go to the ends of the whole text, in multi-line boxes too.
    case win::VK_HOME:
        edit_.moveTo(0, extend);
        return true;
    case win::VK_END:
        edit_.moveTo(edit_.text().size(), extend);
        return true;
    default:
        return false;
    }
}

// Returns whether the key was a command, even if that command then had nothing to do. Ctrl and
// Shift together match nothing here.
bool TextBox::clipboardKey(win::UINT vk, bool ctrl, bool shift) {
    int k = static_cast<int>(vk);
    if (ctrl && !shift) {
        switch (k) {
        case 'C':
        case win::VK_INSERT:
            copy();
            return true;
        case 'X':
            cut();
            return true;
        case 'V':
            paste();
            return true;
        case 'Z':
            undo();
            return true;
        case 'A':
            edit_.selectAll();
            invalidate();
            return true;
        default:
            return false;
        }
    }
    if (shift && !ctrl && k == win::VK_INSERT) {
        paste();
        return true;
    }
    // Claimed even when cut() declines, as in a password box; otherwise keyDown() would go on and
    // delete the text.
    if (shift && !ctrl && k == win::VK_DELETE) {
        cut();
        return true;
    }
    return false;
}

void TextBox::keyDown(win::UINT vk) {
    int state = shiftState();
    bool shift = (state & 1) != 0, ctrl = (state & 2) != 0;
    if (state & 4) {
        return;
    }
    // Moves and clipboard keys come before the lock test so that a locked box can still be read,
    // selected and copied; the commands that edit check the lock themselves.
    if (moveKey(vk, ctrl, shift)) {
        invalidate();
        return;
    }
    if (clipboardKey(vk, ctrl, shift)) {
        return;
    }
    if (vk == static_cast<win::UINT>(win::VK_DELETE) && !locked_) {
        edited(edit_.deleteForward());
    }
}

// The first byte decides. Ctrl+V arrives as 0x16 and is dropped, since keyDown() has already
// pasted; lead bytes of longer UTF-8 characters are above 0x7F and pass as text. Enter in a
// single-line box fails both the second and the third test and is dropped.
void TextBox::character(std::string_view ch) {
    if (locked_ || ch.empty()) {
        return;
    }
    // Control characters (Ctrl+letters among them) do their work as keys, not as text.
    auto first = static_cast<unsigned char>(ch[0]);
    if (first == '\b') {
        edited(edit_.backspace());
    } else if (first == '\r' && multiLine_) {
        edited(edit_.insert("\r\n"));
    } else if (first >= 32 && first != 0x7F) {
        edited(edit_.insert(std::string(ch), true));
    }
}

void TextBox::copy() {
    // With nothing selected, the clipboard keeps what it had.
    if (edit_.selLength() > 0 && passwordChar_.empty()) {
        user::setClipboardText(edit_.selText());
    }
}

void TextBox::cut() {
    // These tests must precede copy(): in a password box copy() would store nothing, and the
    // deletion after it would lose the text.
    if (locked_ || !passwordChar_.empty() || edit_.selLength() == 0) {
        return;
    }
    copy();
    edited(edit_.deleteForward());
}

void TextBox::paste() {
    std::optional<std::string> clip = user::clipboardText();
    if (locked_ || !clip || clip->empty()) {
        return;
    }
    std::string text = *clip;
    if (!multiLine_) {
        // One line takes the clipboard's first line.
        text = text.substr(0, text.find_first_of("\r\n"));
    }
    // The first line can be empty, as in a clipboard that starts with a line break; then nothing
    // is inserted and a selection stays. "one" and "two" on separate lines paste as "one".
    if (!text.empty()) {
        edited(edit_.insert(text));
    }
}

void TextBox::undo() {
    if (!locked_) {
        edited(edit_.undo());
    }
}

void TextBox::clearSelection() {
    // deleteForward() with nothing selected would take the character after the caret. Password
    // boxes may clear, as nothing reaches the clipboard.
    if (!locked_ && edit_.selLength() > 0) {
        edited(edit_.deleteForward());
    }
}

namespace {
// Numbering starts at 1 because TrackPopupMenu returns 0 when the menu is dismissed.
enum : win::UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };
}

// The greying mirrors the conditions the commands test themselves, so the two must be changed
// together.
win::HMENU TextBox::editMenu() const {
    bool selected = edit_.selLength() > 0, secret = !passwordChar_.empty();
    std::optional<std::string> clip = user::clipboardText();
    auto flag = [](bool on) { return win::MF_STRING | (on ? 0u : win::MF_GRAYED); };
    win::HMENU menu = win::CreatePopupMenu();
    win::AppendMenuA(menu, flag(!locked_ && edit_.canUndo()), kUndo, "&Undo");
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenuA(menu, flag(!locked_ && selected && !secret), kCut, "Cu&t");
    win::AppendMenuA(menu, flag(selected && !secret), kCopy, "&Copy");
    win::AppendMenuA(menu, flag(!locked_ && clip && !clip->empty()), kPaste, "&Paste");
    win::AppendMenuA(menu, flag(!locked_ && selected), kDelete, "&Delete");
    win::AppendMenuA(menu, win::MF_SEPARATOR, 0, nullptr);
    // Greyed once everything is selected, and also for empty text, where 0 < 0 fails.
    win::AppendMenuA(menu, flag(edit_.selLength() < edit_.text().size()), kSelectAll,
                     "Select &All");
    return menu;
}

void TextBox::contextMenu(int x, int y) {
    win::HMENU menu = editMenu();
    win::POINT at{x, y};
    win::ClientToScreen(hwnd(), &at);
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending a command
    // message, and the position must be in screen coordinates.
    auto chosen = static_cast<win::UINT>(win::TrackPopupMenu(
        menu, win::TPM_RIGHTBUTTON | win::TPM_RETURNCMD, at.x, at.y, 0, hwnd(), nullptr));
    win::DestroyMenu(menu);
    switch (chosen) {
    case kUndo:
        undo();
        break;
    case kCut:
        cut();
        break;
    case kCopy:
        copy();
        break;
    case kPaste:
        paste();
        break;
    case kDelete:
        clearSelection();
        break;
    case kSelectAll:
        edit_.selectAll();
        invalidate();
        break;
    default:
        break;
    }
}

void TextBox::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    if (borderStyle_ == 1) {
        drawSunkenFrame(dc, r);
    }
    fillSolid(dc, r, enabled() ? rgbOf(backColor()) : win::GetSysColor(win::COLOR_BTNFACE));
    win::RECT inner{r.left + kInset, r.top + 1, r.right - kInset, r.bottom - 1};
    // Restoring this state on both ways out drops the clip and the text colours set below.
    int saved = win::SaveDC(dc);
    win::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    ScopedFont f(dc, font());
    std::string s = shown();
    win::COLORREF ink = enabled() ? rgbOf(foreColor()) : win::GetSysColor(win::COLOR_GRAYTEXT);
    if (multiLine_) {
        // DT_NOPREFIX keeps an ampersand as a plain character instead of underlining the next one.
        drawTextIn(dc, s, inner, win::DT_WORDBREAK | win::DT_NOPREFIX | win::DT_EXPANDTABS, ink);
        win::RestoreDC(dc, saved);
        return;
    }
    auto extent = [&](size_t n) {
        win::SIZE sz;
        win::GetTextExtentPoint32A(dc, s.c_str(), int(n), &sz);
        return sz;
    };
    int width = inner.right - inner.left;
    int caretX = extent(shownOffset(edit_.caret())).cx;
    // Scrolls just enough to keep the caret in view. With a width of 100, a caret at 150 and
    // scroll_ 0 give 51, which puts the caret in the last pixel column, 99. If the caret then
    // moves to 30, scroll_ drops to 30 and the caret stands at the left edge.
    scroll_ = caretX - scroll_ > width - 1 ? caretX - width + 1 : std::min(scroll_, caretX);
    int total = extent(s.size()).cx;
    int x0 = inner.left - scroll_;
    // Alignment applies just to text that fits; longer text follows the scroll position. For 40
    // pixels in a width of 100, centring starts 30 in, and right alignment starts 41 before the
    // right edge, which leaves a column for a caret at the end.
    if (alignment_ != 0 && total < width) {
        x0 = alignment_ == 1 ? inner.right - total - 1 : inner.left + (width - total) / 2;
    }
    int lineH = extent(0).cy;
    int y0 = inner.top;
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, ink);
    win::TextOutA(dc, x0, y0, s.c_str(), int(s.size()));
    // Without a window, a null focus would equal the null handle and count as focused, hence the
    // first test.
    bool focused = hwnd() && win::GetFocus() == hwnd();
    // The selection is painted over the finished line: its band is filled, then that piece of text
    // is drawn again in the highlight colour. It shows just while the box has the focus.
    if (focused && edit_.selLength() > 0) {
        size_t from = shownOffset(edit_.selStart());
        size_t to = shownOffset(edit_.selStart() + edit_.selLength());
        int a = x0 + extent(from).cx;
        int b = x0 + extent(to).cx;
        fillSolid(dc, {a, y0, b, y0 + lineH}, win::GetSysColor(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
        std::string sel = s.substr(from, to - from);
        win::TextOutA(dc, a, y0, sel.c_str(), int(sel.size()));
    } else if (focused) {
        // The caret is a bar one pixel wide, drawn as part of the box and left out while a
        // selection shows.
        fillSolid(dc, {x0 + caretX, y0, x0 + caretX + 1, y0 + lineH}, ink);
    }
    win::RestoreDC(dc, saved);
}

} // namespace forms::controls
