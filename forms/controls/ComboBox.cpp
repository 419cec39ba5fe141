#include "forms/controls/ComboBox.h"

#include "forms/controls/DropList.h"
#include "forms/controls/ListMembers.h"
#include "forms/controls/Paint.h"
#include "forms/runtime/WindowClasses.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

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
    if (style_ == 2) {
        return listIndex() < 0 ? std::string() : items_.at(listIndex()).text;
    }
    return edit_.text();
}

void ComboBox::setText(const std::string& v) {
    if (style_ == 2) {
        int32_t at = items_.find(v);
        if (at < 0 && !v.empty()) {
            throw win::RuntimeError(win::err::SetNotSupportedReadOnly,
                                    "'Text' property is read-only");
        }
        setListIndex(at);
        return;
    }
    if (v == edit_.text()) {
        return;
    }
    edit_.setText(v);
    textEdited(true);
}

void ComboBox::setStyle(int16_t v) {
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
    if (!items_.setListIndex(index)) {
        return;
    }
    if (style_ != 2) {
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

bool ComboBox::droppedDown() const {
    return drop_ && drop_->open();
}

void ComboBox::dropDown(bool open) {
    if (style_ == 1 || open == droppedDown()) {
        return;
    }
    if (!open) {
        drop_.reset();
        return;
    }
    fire("DropDown");
    drop_ = std::make_unique<DropList>(*this);
}

void ComboBox::mouseDown(int x, int) {
    win::RECT r = pixelBounds();
    bool onButton = x >= (r.right - r.left) - buttonWidth() - 2;
    if (style_ == 2 || onButton) {
        dropDown(!droppedDown());
        return;
    }
    edit_.selectAll();
    invalidate();
}

void ComboBox::keyDown(win::UINT vk) {
    bool alt = (shiftState() & 4) != 0;
    if (vk == static_cast<win::UINT>(win::VK_F1 + 3) ||
        (alt && vk == static_cast<win::UINT>(win::VK_DOWN))) {
        dropDown(!droppedDown());
        return;
    }
    int32_t n = items_.count();
    if (vk == static_cast<win::UINT>(win::VK_DOWN) && n > 0) {
        setListIndex(std::min(n - 1, listIndex() + 1));
    } else if (vk == static_cast<win::UINT>(win::VK_UP) && n > 0) {
        setListIndex(std::max(0, listIndex() - 1));
    } else if (vk == static_cast<win::UINT>(win::VK_DELETE) && style_ != 2) {
        textEdited(edit_.deleteForward());
    }
}

void ComboBox::character(char c) {
    if (style_ == 2) {
        // A letter moves to the next item that starts with it.
        int32_t n = items_.count();
        for (int32_t step = 1; step <= n; ++step) {
            int32_t i = (listIndex() + step) % n;
            const std::string& t = items_.at(i).text;
            if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) ==
                                  std::tolower(static_cast<unsigned char>(c))) {
                setListIndex(i);
                return;
            }
        }
        return;
    }
    if (c == '\b') {
        textEdited(edit_.backspace());
    } else if (static_cast<unsigned char>(c) >= 32) {
        textEdited(edit_.insert(std::string(1, c)));
    }
}

void ComboBox::focusChanged(bool gained) {
    if (!gained) {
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
    bool focused = hwnd() && win::GetFocus() == hwnd();
    ScopedFont f(dc, font());
    win::COLORREF ink = enabled() ? rgbOf(foreColor()) : win::GetSysColor(win::COLOR_GRAYTEXT);
    if (focused && style_ == 2) {
        fillSolid(dc, textRect, win::GetSysColor(win::COLOR_HIGHLIGHT));
        ink = win::GetSysColor(win::COLOR_HIGHLIGHTTEXT);
    }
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
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    win::COLORREF arrow = win::GetSysColor(enabled() ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i) {
        fillSolid(dc, {cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, arrow);
    }
}

} // namespace forms::controls
