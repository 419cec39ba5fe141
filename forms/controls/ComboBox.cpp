/*
 * Keeps a list of items and a text part in step and shows the list in a pop-up on demand. Moving
 * the current item goes through setListIndex, which copies the item's text into the edit buffer
 * and raises the events. Typing goes the other way: textEdited looks the typed text up in the list
 * and makes the match current. In style 2 the edit buffer is left out and the text is read from
 * the current item. dropDown stores the index and text before it creates the pop-up, and closeUp
 * keeps the present choice or puts those two back.
 */
#include "forms/controls/ComboBox.h"

#include "forms/controls/DropList.h"
#include "forms/controls/ListMembers.h"
#include "forms/controls/Paint.h"
#include "forms/controls/ScrollParts.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cctype>

namespace forms::controls {

using container::Variant;
using container::VarType;

ComboBox::ComboBox() : DispatchObject(0x80000008, 0x80000005) {
    setClassName("VB.ComboBox");
}

ComboBox::~ComboBox() = default;

const container::DispatchTableBase& ComboBox::table() {
    using T = ComboBox;
    // Built once, on the first call. The lambdas capture nothing and receive the control as an
    // argument, so one table serves every instance.
    static const auto t =
        addListMembers(addStyleMembers(container::DispatchTable<T>("ComboBox", "_ComboBox")))
            .property(
                {"Style", kOwnId, VarType::Integer,
                 "0 drop-down combo, 1 simple, 2 drop-down list"},
                [](T& c) { return Variant(c.style()); },
                [](T& c, const Variant& v) { c.setStyle(checkedRange(v, 0, 2)); })
            .property(
                {"Text", kOwnId + 1, VarType::String, "The text part"},
                [](T& c) { return Variant(c.text()); },
                [](T& c, const Variant& v) { c.setText(v.toString()); })
            .property(
                {"SelStart", kOwnId + 2, VarType::Long, "Start of the selected text", {}, true},
                [](T& c) { return Variant(int32_t(c.edit().selStart())); },
                [](T& c, const Variant& v) {
                    // A negative position becomes 0 before the cast; size_t(-1) would otherwise be
                    // a huge offset.
                    c.edit().setSelStart(size_t(std::max<int32_t>(0, v.toLong())));
                })
            .property(
                {"SelLength", kOwnId + 3, VarType::Long, "Length of the selected text", {}, true},
                [](T& c) { return Variant(int32_t(c.edit().selLength())); },
                [](T& c, const Variant& v) {
                    c.edit().setSelLength(size_t(std::max<int32_t>(0, v.toLong())));
                })
            .event({"Change", kOwnId + 20})
            .event({"DropDown", kOwnId + 21});
    return t;
}

std::string ComboBox::text() const {
    // With no current item the result is empty, whatever the edit buffer holds.
    if (style_ == 2) {
        return listIndex() < 0 ? std::string() : items_.at(listIndex()).text;
    }
    return edit_.text();
}

void ComboBox::setText(const std::string& v) {
    if (style_ == 2) {
        // Assigning text here means choosing the item with that text. Only an empty string may go
        // unmatched; its negative index is passed on to setListIndex.
        int32_t at = items_.find(v);
        if (at < 0 && !v.empty()) {
            throw win::RuntimeError(win::err::SetNotSupportedReadOnly,
                                    "'Text' property is read-only");
        }
        setListIndex(at);
        return;
    }
    // Assigning the text already there raises no Change, so a Change handler that writes the same
    // value back doesn't start another round.
    if (v == edit_.text()) {
        return;
    }
    edit_.setText(v);
    textEdited(true);
}

void ComboBox::setStyle(int16_t v) {
    // The style is fixed once a form in user mode has loaded. A control without a form, or on a
    // form still loading, accepts it.
    if (form() != nullptr && form()->userMode() && form()->loaded()) {
        throw win::RuntimeError(win::err::SetNotSupportedAtRuntime);
    }
    style_ = v;
    if (v == 2) {
        edit_.setText({}); // a drop-down list has no text of its own to keep
    }
    invalidate();
}

void ComboBox::setListIndex(int32_t index) {
    // A false result ends the call before the text, the repaint and both events.
    if (!items_.setListIndex(index)) {
        return;
    }
    if (style_ != 2) {
        // Compared before setText below, after which the two texts would be equal. A negative
        // index leaves the typed text as it is and raises no Change.
        bool changed = index >= 0 && edit_.text() != items_.at(index).text;
        if (index >= 0) {
            edit_.setText(items_.at(index).text);
            edit_.selectAll();
        }
        if (changed) {
            fire("Change");
        }
    }
    invalidate();
    fire("Click");
}

// Shared by typing and by assignments to Text. A false argument still repaints but leaves the item
// and events alone. The list is updated through items_ directly, since this class's setListIndex
// would rewrite the text and select all of it in the middle of typing.
void ComboBox::textEdited(bool changed) {
    invalidate();
    if (!changed) {
        return;
    }
    // Typed text that names an item makes it current, other text none; no Click for that.
    items_.setListIndex(items_.find(edit_.text()));
    fire("Change");
}

int ComboBox::buttonWidth() const {
    return style_ == 1 ? 0 : win::GetSystemMetrics(win::SM_CXVSCROLL);
}

// A list object alone isn't enough, it must also report itself open.
bool ComboBox::droppedDown() const {
    return drop_ && drop_->open();
}

void ComboBox::dropDown(bool open) {
    // Style 1 has no pop-up. A request for the present state does nothing, so focusChanged can ask
    // for closing each time.
    if (style_ == 1 || open == droppedDown()) {
        return;
    }
    if (!open) {
        closeUp(true);
        return;
    }
    // Taken before DropDown is raised, so Escape also undoes an item or text that the handler
    // sets. The list object is created after the event, when the handler's changes to the items
    // are already made.
    savedIndex_ = listIndex();
    savedText_ = edit_.text();
    fire("DropDown");
    drop_ = std::make_unique<DropList>(*this);
}

void ComboBox::closeUp(bool accept) {
    if (!drop_) {
        return;
    }
    // Destroyed first, so handlers run by the restoring below find droppedDown() false.
    drop_.reset();
    if (!accept) {
        // Restoring takes two steps because an index of -1 doesn't change the text. If "abc" was
        // typed with no matching item and the user then moved to item 2, this call clears the
        // index but leaves item 2's text, and the next step brings "abc" back.
        setListIndex(savedIndex_);
        if (style_ != 2 && edit_.text() != savedText_) {
            edit_.setText(savedText_);
            edit_.selectAll();
            textEdited(true);
        }
    }
    invalidate();
}

bool ComboBox::wantsKey(win::UINT vk) const {
    // While the list is open Enter and Escape close it rather than press the form's buttons.
    return droppedDown() && (vk == static_cast<win::UINT>(win::VK_RETURN) ||
                             vk == static_cast<win::UINT>(win::VK_ESCAPE));
}

void ComboBox::mouseDown(int x, int) {
    win::RECT r = pixelBounds();
    // x counts from the control's own left edge, so only the width matters. With a width of 120
    // and a button of 17, x from 101 on hits the button.
    bool onButton = x >= (r.right - r.left) - buttonWidth() - 2;
    if (style_ == 2 || onButton) {
        dropDown(!droppedDown());
        return;
    }
    edit_.selectAll();
    invalidate();
}

void ComboBox::moveTo(int32_t index) {
    // Must come before the clamp, whose upper bound would be -1, below its lower bound of 0. With
    // that settled, callers may pass indexes beyond either end.
    if (items_.count() == 0) {
        return;
    }
    setListIndex(std::clamp(index, 0, items_.count() - 1));
    if (drop_) {
        drop_->follow();
    }
}

bool ComboBox::moveKey(win::UINT vk) {
    int32_t n = items_.count();
    // While the list is open, moves start from its highlighted row, which may differ from the
    // current item.
    int32_t at = drop_ && droppedDown() ? drop_->highlighted() : listIndex();
    int32_t page = 8;
    switch (static_cast<int>(vk)) {
    case win::VK_DOWN:
        moveTo(at + 1);
        return true;
    case win::VK_UP:
        // With nothing current, Up goes to the first item, as Down does through -1 + 1.
        moveTo(at < 0 ? 0 : at - 1);
        return true;
    case win::VK_NEXT:
        // A page moves by seven items, so from 10 Page Down goes to 17 and Page Up to 3, within
        // the clamp in moveTo.
        moveTo(std::max(0, at) + page - 1);
        return true;
    case win::VK_PRIOR:
        moveTo(at - page + 1);
        return true;
    case win::VK_HOME:
    case win::VK_END:
        if (style_ != 2 && !droppedDown()) {
            return false; // the text part's caret keys
        }
        // For an empty list n - 1 is -1, but moveTo returns before using it.
        moveTo(vk == static_cast<win::UINT>(win::VK_HOME) ? 0 : n - 1);
        return true;
    default:
        return false;
    }
}

// Reached only for keys that moveKey turned down. Style 2 has no caret, so nothing is handled
// there.
bool ComboBox::editKey(win::UINT vk) {
    if (style_ == 2) {
        return false;
    }
    bool extend = (shiftState() & 1) != 0;
    size_t c = edit_.caret();
    switch (static_cast<int>(vk)) {
    case win::VK_LEFT:
        edit_.moveTo(edit_.previousChar(c), extend);
        break;
    case win::VK_RIGHT:
        edit_.moveTo(edit_.nextChar(c), extend);
        break;
    case win::VK_HOME:
        edit_.moveTo(0, extend);
        break;
    case win::VK_END:
        edit_.moveTo(edit_.text().size(), extend);
        break;
    case win::VK_DELETE:
        // Returns at once because textEdited already repaints.
        textEdited(edit_.deleteForward());
        return true;
    default:
        return false;
    }
    invalidate();
    return true;
}

void ComboBox::keyDown(win::UINT vk) {
    // Function key codes are consecutive, so this is F4.
    if (vk == static_cast<win::UINT>(win::VK_F1 + 3)) {
        dropDown(!droppedDown());
        return;
    }
    if (droppedDown() && vk == static_cast<win::UINT>(win::VK_ESCAPE)) {
        closeUp(false);
        return;
    }
    if (droppedDown() && vk == static_cast<win::UINT>(win::VK_RETURN)) {
        closeUp(true);
        return;
    }
    // The list has first claim on a key; Home and End reach the text part only because moveKey
    // returns false for them while the list is closed.
    if (!moveKey(vk)) {
        editKey(vk);
    }
}

bool ComboBox::sysKeyDown(win::UINT vk) {
    if (vk == static_cast<win::UINT>(win::VK_DOWN) || vk == static_cast<win::UINT>(win::VK_UP)) {
        // Either arrow closes an open list, and Alt+Up on a closed one is still reported as used.
        if (vk == static_cast<win::UINT>(win::VK_DOWN) && !droppedDown()) {
            dropDown(true);
        } else if (droppedDown()) {
            closeUp(true);
        }
        return true;
    }
    return false;
}

void ComboBox::character(std::string_view ch) {
    if (ch.empty()) {
        return;
    }
    // Unsigned, so the lead byte of a character outside ASCII compares as 128 or more instead of
    // negative and passes the tests for printable text.
    auto first = static_cast<unsigned char>(ch[0]);
    if (style_ == 2) {
        if (first >= 32) {
            int32_t found = typeAhead_.find(items_, listIndex(), ch);
            if (found >= 0) {
                moveTo(found);
            }
        }
        return;
    }
    if (first == '\b') {
        textEdited(edit_.backspace());
    } else if (first >= 32 && first != 0x7F) {
        textEdited(edit_.insert(std::string(ch), true));
    }
    // The edit may have made another item current, so an open list has to catch up.
    if (drop_) {
        drop_->follow();
    }
}

void ComboBox::wheel(int notches) {
    if (droppedDown()) {
        drop_->scroll(-3 * notches);
        return;
    }
    // A closed combo steps through its items, one a notch.
    int32_t at = listIndex();
    // One notch away from the user takes item 5 to item 4; moveTo stops the index at both ends.
    moveTo(at < 0 ? 0 : at - notches);
}

void ComboBox::focusChanged(bool gained) {
    if (!gained) {
        // Leaving the control accepts the choice, since dropDown(false) ends in closeUp(true).
        dropDown(false);
    }
    invalidate();
}

void ComboBox::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    drawSunkenFrame(dc, r);
    fillSolid(dc, r, enabled() ? rgbOf(backColor()) : win::GetSysColor(win::COLOR_BTNFACE));
    int bw = buttonWidth();
    win::RECT textRect{r.left + 1, r.top + 1, r.right - bw - 1, r.bottom - 1};
    // Without the hwnd() test a control with no window would count as focused whenever GetFocus
    // returns null.
    bool focused = hwnd() && win::GetFocus() == hwnd();
    ScopedFont f(dc, font());
    win::COLORREF ink = enabled() ? rgbOf(foreColor()) : win::GetSysColor(win::COLOR_GRAYTEXT);
    if (focused && style_ == 2) {
        fillSolid(dc, textRect, win::GetSysColor(win::COLOR_HIGHLIGHT));
        ink = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT);
    }
    // The text starts two pixels in, while the highlight and focus rectangle use the whole text
    // area.
    win::RECT t{textRect.left + 2, textRect.top, textRect.right, textRect.bottom};
    drawTextIn(dc, text(), t, win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX, ink);
    if (focused && style_ == 2) {
        win::DrawFocusRect(dc, &textRect);
    }
    if (bw == 0) {
        return;
    }
    win::RECT button{r.right - bw, r.top, r.right, r.bottom};
    fillSolid(dc, button, win::GetSysColor(win::COLOR_BTNFACE));
    win::RECT inner = button;
    drawRaisedFrame(dc, inner, droppedDown());
    // The arrow moves one pixel right and down while the list is open, along with the changed
    // button frame.
    int shift = droppedDown() ? 1 : 0;
    int cx = (button.left + button.right) / 2 + shift,
        cy = (button.top + button.bottom) / 2 + shift;
    win::COLORREF arrow = win::GetSysColor(enabled() ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT);
    drawArrowGlyph(dc, cx, cy, 2, 4, arrow);
}

} // namespace forms::controls
