#pragma once
// Combo box: a list with a text part. Style 0 (drop-down combo) and 1 (simple) let the user
// type (Change); style 2 (drop-down list) shows only items, and typing finds the item that
// starts with the letters typed. Up, Down, Page Up/Down (and Home/End in a drop-down list)
// move the current item in every style, open or closed; Click follows every change of
// ListIndex. The drop button, F4 and Alt+Down open the list in a pop-up window under the
// control; Enter, F4 or Alt+Up close it keeping the choice, Escape closes it and puts back the
// item (and text) there was when it opened.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/controls/EditBuffer.h"
#include "forms/controls/ItemList.h"
#include "forms/controls/TypeAhead.h"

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
    // Closes the list; without accept the value from before it opened comes back.
    void closeUp(bool accept);
    DropList* dropList() const { return drop_.get(); }

    void paint(win::HDC dc, const win::RECT& client) override;
    bool wantsKey(win::UINT vk) const override;

protected:
    void mouseDown(int x, int y) override;
    bool mouseUp(int, int) override { return false; }
    void keyDown(win::UINT vk) override;
    bool sysKeyDown(win::UINT vk) override;
    void character(std::string_view ch) override;
    void wheel(int notches) override;
    void focusChanged(bool gained) override;

private:
    int buttonWidth() const;
    void textEdited(bool changed);
    // Arrow and page keys: returns whether the key moved (or could move) the current item.
    bool moveKey(win::UINT vk);
    bool editKey(win::UINT vk);
    void moveTo(int32_t index);

    ItemList items_;
    EditBuffer edit_;
    int16_t style_ = 0;
    std::unique_ptr<DropList> drop_;
    TypeAhead typeAhead_;
    int32_t savedIndex_ = -1; // what Escape puts back
    std::string savedText_;
};

} // namespace forms::controls
