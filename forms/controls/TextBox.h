#pragma once
// Text box: one line (or several with MultiLine) of editable text in a sunken frame. Typed
// characters first go to KeyPress, where a handler may drop them (KeyAscii = 0); every change
// of the text, by the user or the program, raises Change. Locked boxes take the focus and let
// the user select and copy but not edit. The editing keys are those of classic dialogs:
// Ctrl+C/X/V and Ctrl+Insert, Shift+Delete, Shift+Insert for the clipboard, Ctrl+Z to undo,
// Ctrl+Left/Right by words, Shift with any move to select; a double click selects a word and
// the right button opens the Undo/Cut/Copy/Paste/Delete/Select All menu. Password boxes give
// nothing to the clipboard.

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

    // The editing commands, as the keys and the context menu run them.
    void copy();
    void cut();
    void paste();
    void undo();
    void clearSelection();
    // The right-button menu as it stands now (items greyed as the box's state says); the caller
    // destroys it. Commands 1 Undo, 2 Cut, 3 Copy, 4 Paste, 5 Delete, 6 Select All.
    win::HMENU editMenu() const;

    void paint(win::HDC dc, const win::RECT& client) override;
    bool wantsKey(win::UINT vk) const override;

protected:
    void mouseDown(int x, int y) override;
    void mouseMove(int x, int y, bool leftHeld) override;
    bool mouseUp(int, int) override { return true; }
    void doubleClick(int x, int y) override;
    void keyDown(win::UINT vk) override;
    void character(std::string_view ch) override;
    void contextMenu(int x, int y) override;

private:
    std::string shown() const;
    // Where a text position falls in the shown text (password boxes show one mark a character).
    size_t shownOffset(size_t pos) const;
    size_t offsetAt(int x);
    void edited(bool changed);
    bool moveKey(win::UINT vk, bool ctrl, bool extend);
    bool clipboardKey(win::UINT vk, bool ctrl, bool shift);

    EditBuffer edit_;
    bool locked_ = false;
    bool multiLine_ = false;
    std::string passwordChar_;
    int16_t borderStyle_ = 1;
    int16_t alignment_ = 0;
    int scroll_ = 0; // pixels of text scrolled out on the left
};

} // namespace forms::controls
