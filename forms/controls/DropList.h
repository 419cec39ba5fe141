#pragma once
// The pop-up list of a combo box: a borderless top-level window under the combo, showing up to
// eight items at a time, with a scroll bar when there are more. The combo's current item is
// highlighted (the pointer's row while it moves over the list); a click on an item makes it the
// combo's current item and closes the list. The wheel and the scroll bar scroll it.

#include "forms/controls/ScrollParts.h"
#include "platform/user/UserDefs.h"

#include <cstdint>

namespace forms::controls {

class ComboBox;

class DropList {
public:
    explicit DropList(ComboBox& owner);
    ~DropList();
    DropList(const DropList&) = delete;
    DropList& operator=(const DropList&) = delete;

    bool open() const;
    void close();
    win::HWND hwnd() const { return hwnd_; }
    win::LRESULT handle(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    // The combo's current item changed from the keyboard: highlight it and bring it into view.
    void follow();
    // Scrolls by rows (negative: up).
    void scroll(int rows);
    int32_t topIndex() const { return top_; }
    int32_t highlighted() const;

private:
    void paint();
    int rows() const;
    bool hasScrollBar() const;
    win::RECT scrollRect() const;
    ScrollGeometry scrollLayout() const;
    void setTop(int32_t top);
    void release(int x, int y);

    ComboBox& owner_;
    win::HWND hwnd_;
    int rowHeight_ = 13;
    int32_t hot_ = -1;
    int32_t top_ = 0;
    bool pressed_ = false;
    bool onScrollBar_ = false;
    int grab_ = -1; // where the thumb was taken, while it is dragged
};

} // namespace forms::controls
