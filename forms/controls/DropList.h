#pragma once
// The pop-up list of a combo box: a borderless top-level window under the combo, showing up to
// eight items. A click on an item makes it the combo's current item and closes the list.

#include "platform/user/UserDefs.h"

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

private:
    void paint();
    int rowHeight() const { return rowHeight_; }

    ComboBox& owner_;
    win::HWND hwnd_;
    int rowHeight_ = 13;
    int32_t hot_ = -1;
    bool pressed_ = false;
};

} // namespace forms::controls
