#pragma once
// The drawn list that list boxes, directory lists and file lists share: rows of item text in a
// sunken frame, the current row highlighted, a mouse press or Up/Down/Home/End/PgUp/PgDn moving
// the current index (which raises Click), a double click raising DblClick.

#include "forms/controls/ControlBase.h"
#include "forms/controls/ItemList.h"

namespace forms::controls {

class ListView : public ControlBase {
public:
    ItemList& items() { return items_; }
    const ItemList& items() const { return items_; }
    int32_t listIndex() const { return items_.listIndex(); }
    // Raises Click when the index changes (by the user or the program).
    void setListIndex(int32_t index);
    int32_t topIndex() const { return top_; }
    void setTopIndex(int32_t v);
    // Rows the control shows, from the font's height.
    int visibleRows();
    void itemsChanged();

    void paint(win::HDC dc, const win::RECT& client) override;

protected:
    ListView() : ControlBase(0x80000008, 0x80000005) {}
    virtual void listIndexChanged() { fire("Click"); }
    // The text a row shows (directory lists indent and bracket theirs).
    virtual std::string rowText(int32_t index) const { return items_.at(index).text; }

    void mouseDown(int x, int y) override;
    bool mouseUp(int, int) override { return false; }
    void keyDown(win::UINT vk) override;

private:
    int rowHeight();
    void scrollTo(int32_t index);

    ItemList items_;
    int32_t top_ = 0;
    int rowHeight_ = 0;
};

} // namespace forms::controls
