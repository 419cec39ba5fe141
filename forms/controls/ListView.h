#pragma once
// The drawn list that list boxes, directory lists and file lists share: rows of item text in a
// sunken frame, the current row highlighted, a mouse press or Up/Down/Home/End/PgUp/PgDn moving
// the current index (which raises Click), a double click raising DblClick. When the items do
// not all fit, a vertical scroll bar shows the rest; the wheel scrolls, and typing the first
// letters of an item makes it current.

#include "forms/controls/ControlBase.h"
#include "forms/controls/ItemList.h"
#include "forms/controls/ScrollParts.h"
#include "forms/controls/TypeAhead.h"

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
    bool hasScrollBar();
    // Scrolls as little as needed to show the row.
    void scrollTo(int32_t index);

    void paint(win::HDC dc, const win::RECT& client) override;

protected:
    ListView() : ControlBase(0x80000008, 0x80000005) {}
    virtual void listIndexChanged() { fire("Click"); }
    // The text a row shows (directory lists indent and bracket theirs).
    virtual std::string rowText(int32_t index) const { return items_.at(index).text; }
    // Pixels a row's text stands in from the left (directory lists show their depth).
    virtual int rowIndent(int32_t index) const {
        (void)index;
        return 0;
    }

    void mouseDown(int x, int y) override;
    void mouseMove(int x, int y, bool leftHeld) override;
    bool mouseUp(int x, int y) override;
    void keyDown(win::UINT vk) override;
    void character(std::string_view ch) override;
    void wheel(int notches) override;
    bool timer(uintptr_t id) override;
    void focusChanged(bool gained) override;
    void fontChanged() override;
    // The row under a point of the client area (may be past the items).
    int32_t rowAt(int y);

private:
    int rowHeight();
    // Scrolls so that the row is at the top, kept within what the items allow.
    void scrollTop(int32_t top);
    win::RECT scrollRect();
    ScrollGeometry scrollLayout();
    void scrollStep();

    ItemList items_;
    int32_t top_ = 0;
    int rowHeight_ = 0;
    TypeAhead typeAhead_;
    AutoRepeat repeat_;
    ScrollPart held_ = ScrollPart::None;
    int pointerY_ = 0;
    int grab_ = -1;          // where the thumb was taken, while it is dragged
    bool selecting_ = false; // the button went down on a row
};

} // namespace forms::controls
