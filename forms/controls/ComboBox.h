#pragma once
// Combo box: a list with a text part. Style 0 (drop-down combo) and 1 (simple) let the user
// type (Change); style 2 (drop-down list) shows only items, and typing a letter moves to the
// next item starting with it. Up and Down move the current item in every style; Click follows
// every change of ListIndex. The drop button (F4, Alt+Down) opens the list in a pop-up window
// under the control.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/controls/EditBuffer.h"
#include "forms/controls/ItemList.h"

namespace forms::controls {

class DropList;

class ComboBox : public container::DispatchObject<ComboBox, ControlBase> {
public:
    ComboBox();
    ~ComboBox() override;
    static const container::DispatchTableBase& table();

    ItemList& items() { return items_; }
    int32_t listIndex() const { return items_.listIndex(); }
    void setListIndex(int32_t index);
    void itemsChanged() { invalidate(); }
    std::string text() const;
    void setText(const std::string& v);
    int16_t style() const { return style_; }
    void setStyle(int16_t v);
    EditBuffer& edit() { return edit_; }

    bool droppedDown() const;
    void dropDown(bool open);

    void paint(win::HDC dc, const win::RECT& client) override;

protected:
    void mouseDown(int x, int y) override;
    bool mouseUp(int, int) override { return false; }
    void keyDown(win::UINT vk) override;
    void character(char c) override;
    void focusChanged(bool gained) override;

private:
    int buttonWidth() const;
    void textEdited(bool changed);

    ItemList items_;
    EditBuffer edit_;
    int16_t style_ = 0;
    std::unique_ptr<DropList> drop_;
};

} // namespace forms::controls
