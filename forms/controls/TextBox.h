#pragma once
// Text box: one line (or several with MultiLine) of editable text in a sunken frame. Typed
// characters first go to KeyPress, where a handler may drop them (KeyAscii = 0); every change
// of the text, by the user or the program, raises Change. Locked boxes take the focus and let
// the user select but not edit.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/controls/EditBuffer.h"

namespace forms::controls {

class TextBox : public container::DispatchObject<TextBox, ControlBase> {
public:
    TextBox();
    static const container::DispatchTableBase& table();

    const std::string& text() const { return edit_.text(); }
    void setText(std::string v);
    bool locked() const { return locked_; }
    void setLocked(bool v) { locked_ = v; }
    int32_t maxLength() const { return int32_t(edit_.maxLength()); }
    void setMaxLength(int32_t v);
    EditBuffer& edit() { return edit_; }
    void setSelText(const std::string& v);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v);
    const std::string& passwordChar() const { return passwordChar_; }
    void setPasswordChar(std::string v);
    int16_t borderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t v);
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t v);
    void selectionChanged() { invalidate(); }

    void paint(win::HDC dc, const win::RECT& client) override;
    bool wantsKey(win::UINT vk) const override;

protected:
    void mouseDown(int x, int y) override;
    void mouseMove(int x, int y, bool leftHeld) override;
    bool mouseUp(int, int) override { return true; }
    void keyDown(win::UINT vk) override;
    void character(char c) override;

private:
    std::string shown() const;
    size_t offsetAt(int x);
    void edited(bool changed);

    EditBuffer edit_;
    bool locked_ = false;
    bool multiLine_ = false;
    std::string passwordChar_;
    int16_t borderStyle_ = 1;
    int16_t alignment_ = 0;
    int scroll_ = 0; // pixels of text scrolled out on the left
};

} // namespace forms::controls
