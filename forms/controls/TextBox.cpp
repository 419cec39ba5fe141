#include "forms/controls/TextBox.h"

#include "forms/controls/Paint.h"
#include "forms/controls/StyleMembers.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace forms::controls {

using container::Variant;
using container::VarType;

namespace {
constexpr int kInset = 2;
}

TextBox::TextBox() : DispatchObject(0x80000008, 0x80000005) {
    setClassName("VB.TextBox");
}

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
                    c.edit().setSelStart(size_t(std::max<int32_t>(0, v.toLong())));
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

void TextBox::setText(std::string v) {
    if (v == edit_.text()) {
        return;
    }
    edit_.setText(std::move(v));
    scroll_ = 0;
    edited(true);
}

void TextBox::setMaxLength(int32_t v) {
    if (v < 0) {
        throw win::RuntimeError(win::err::InvalidPropertyValue);
    }
    edit_.setMaxLength(size_t(v));
}

void TextBox::setSelText(const std::string& v) {
    size_t keep = edit_.maxLength();
    edit_.setMaxLength(0); // the program's text is not held to MaxLength
    bool changed = v.empty() ? edit_.selLength() > 0 && edit_.backspace() : edit_.insert(v);
    edit_.setMaxLength(keep);
    edited(changed);
}

void TextBox::setMultiLine(bool v) {
    multiLine_ = v;
    invalidate();
}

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

bool TextBox::wantsKey(win::UINT vk) const {
    return multiLine_ && vk == static_cast<win::UINT>(win::VK_RETURN);
}

void TextBox::edited(bool changed) {
    invalidate();
    if (changed) {
        fire("Change");
    }
}

std::string TextBox::shown() const {
    if (passwordChar_.empty()) {
        return edit_.text();
    }
    return std::string(edit_.text().size(), passwordChar_[0]);
}

size_t TextBox::offsetAt(int x) {
    if (!hwnd()) {
        return 0;
    }
    std::string s = shown();
    win::HDC dc = win::GetDC(hwnd());
    size_t best = s.size();
    {
        ScopedFont f(dc, font());
        int target = x - kInset - (borderStyle_ ? 2 : 0) + scroll_;
        for (size_t i = 0; i <= s.size(); ++i) {
            win::SIZE a;
            win::GetTextExtentPoint32A(dc, s.c_str(), int(i), &a);
            if (a.cx >= target) {
                best = i;
                if (i > 0) {
                    win::SIZE b;
                    win::GetTextExtentPoint32A(dc, s.c_str(), int(i - 1), &b);
                    best = (target - b.cx < a.cx - target) ? i - 1 : i;
                }
                break;
            }
        }
    }
    win::ReleaseDC(hwnd(), dc);
    return best;
}

void TextBox::mouseDown(int x, int) {
    edit_.moveTo(offsetAt(x), (shiftState() & 1) != 0);
    invalidate();
}

void TextBox::mouseMove(int x, int, bool leftHeld) {
    if (leftHeld && win::GetCapture() == hwnd()) {
        edit_.moveTo(offsetAt(x), true);
        invalidate();
    }
}

void TextBox::keyDown(win::UINT vk) {
    bool extend = (shiftState() & 1) != 0;
    size_t c = edit_.caret();
    switch (static_cast<int>(vk)) {
    case win::VK_LEFT:
        edit_.moveTo(c == 0 ? 0 : c - 1, extend);
        break;
    case win::VK_RIGHT:
        edit_.moveTo(c + 1, extend);
        break;
    case win::VK_HOME:
        edit_.moveTo(0, extend);
        break;
    case win::VK_END:
        edit_.moveTo(edit_.text().size(), extend);
        break;
    case win::VK_DELETE:
        if (!locked_) {
            edited(edit_.deleteForward());
        }
        return;
    default:
        return;
    }
    invalidate();
}

void TextBox::character(char c) {
    if (c == 1) { // Ctrl+A
        edit_.selectAll();
        invalidate();
        return;
    }
    if (locked_) {
        return;
    }
    if (c == '\b') {
        edited(edit_.backspace());
    } else if (c == '\r' && multiLine_) {
        edited(edit_.insert("\r\n"));
    } else if (static_cast<unsigned char>(c) >= 32) {
        edited(edit_.insert(std::string(1, c)));
    }
}

void TextBox::paint(win::HDC dc, const win::RECT& client) {
    win::RECT r = client;
    if (borderStyle_ == 1) {
        drawSunkenFrame(dc, r);
    }
    fillSolid(dc, r, enabled() ? rgbOf(backColor()) : win::GetSysColor(win::COLOR_BTNFACE));
    win::RECT inner{r.left + kInset, r.top + 1, r.right - kInset, r.bottom - 1};
    int saved = win::SaveDC(dc);
    win::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    ScopedFont f(dc, font());
    std::string s = shown();
    win::COLORREF ink = enabled() ? rgbOf(foreColor()) : win::GetSysColor(win::COLOR_GRAYTEXT);
    if (multiLine_) {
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
    int caretX = extent(edit_.caret()).cx;
    scroll_ = caretX - scroll_ > width - 1 ? caretX - width + 1 : std::min(scroll_, caretX);
    int total = extent(s.size()).cx;
    int x0 = inner.left - scroll_;
    if (alignment_ != 0 && total < width) {
        x0 = alignment_ == 1 ? inner.right - total - 1 : inner.left + (width - total) / 2;
    }
    int lineH = extent(0).cy;
    int y0 = inner.top;
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, ink);
    win::TextOutA(dc, x0, y0, s.c_str(), int(s.size()));
    bool focused = hwnd() && win::GetFocus() == hwnd();
    if (focused && edit_.selLength() > 0) {
        int a = x0 + extent(edit_.selStart()).cx;
        int b = x0 + extent(edit_.selStart() + edit_.selLength()).cx;
        fillSolid(dc, {a, y0, b, y0 + lineH}, win::GetSysColor(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
        std::string sel = s.substr(edit_.selStart(), edit_.selLength());
        win::TextOutA(dc, a, y0, sel.c_str(), int(sel.size()));
    } else if (focused) {
        fillSolid(dc, {x0 + caretX, y0, x0 + caretX + 1, y0 + lineH}, ink);
    }
    win::RestoreDC(dc, saved);
}

} // namespace forms::controls
