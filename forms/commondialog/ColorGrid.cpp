/*
 * Draws colour cells in rows and tracks which one is chosen. Mouse and keyboard both change the
 * choice through choose, which checks the index and repaints; keys go through select, which also
 * raises Click. cellRect is the shared geometry: painting and hit testing both derive from it, so
 * they agree on where a cell is.
 */
#include "forms/commondialog/ColorGrid.h"

#include "forms/controls/Paint.h"
#include "forms/runtime/Members.h"
#include "platform/user/User.h"

namespace forms::commondialog {

namespace {

constexpr int kGap = 4; // pixels around each cell

} // namespace

ColorGrid::ColorGrid() : DispatchObject(0x80000012, 0x8000000F) {
    setClassName("ColorGrid");
}

const container::DispatchTableBase& ColorGrid::table() {
    static const auto t = addControlMembers(container::DispatchTable<ColorGrid>(
        "ColorGrid", "_ColorGrid", "A grid of colour cells to pick from"));
    return t;
}

// Replacing the cells keeps the chosen index if it still exists and otherwise clears it, without
// raising Click. At least one column is enforced because rows and cellRect divide by it.
void ColorGrid::setCells(std::vector<win::COLORREF> cells, int columns) {
    cells_ = std::move(cells);
    columns_ = std::max(1, columns);
    if (selected_ >= static_cast<int>(cells_.size())) {
        selected_ = -1;
    }
    invalidate();
}

void ColorGrid::setCell(int index, win::COLORREF color) {
    // at throws for an index outside the grid, so a cell must already exist to be recoloured.
    cells_.at(size_t(index)) = color;
    invalidate();
}

bool ColorGrid::choose(int index) {
    // -1 is accepted and clears the choice, which is what a press outside the cells does through
    // cellAt.
    if (index < -1 || index >= static_cast<int>(cells_.size()) || index == selected_) {
        return false;
    }
    selected_ = index;
    invalidate();
    return true;
}

void ColorGrid::select(int index) {
    if (choose(index)) {
        fire("Click");
    }
}

int ColorGrid::rows() const {
    // Rounds up so that a partly filled last row counts: 17 cells in 8 columns give (17 + 7) / 8 =
    // 3 rows.
    return (static_cast<int>(cells_.size()) + columns_ - 1) / columns_;
}

// Splits the client area evenly and insets the result by the gap. With 48 cells in 8 columns on
// 288 by 120 pixels, a cell takes 36 by 20, and cell 9 (column 1, row 1) becomes 40, 24, 68, 36.
// Pixels left over by the division stay unused at the right and bottom.
win::RECT ColorGrid::cellRect(int index) const {
    win::RECT client{};
    win::GetClientRect(hwnd(), &client);
    const int w = client.width() / columns_;
    const int h = rows() > 0 ? client.height() / rows() : 0;
    const int x = (index % columns_) * w;
    const int y = (index / columns_) * h;
    return {x + kGap, y + kGap, x + w - kGap, y + h - kGap};
}

int ColorGrid::cellAt(int x, int y) const {
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const win::RECT r = cellRect(i);
        // Adds the gap back, so a press between two cells still hits one. The right and bottom
        // limits are exclusive, so neighbours do not overlap.
        if (x >= r.left - kGap && x < r.right + kGap && y >= r.top - kGap && y < r.bottom + kGap) {
            return i;
        }
    }
    return -1;
}

void ColorGrid::paint(win::HDC dc, const win::RECT& client) {
    controls::fillSolid(dc, client, win::GetSysColor(win::COLOR_3DFACE));
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        win::RECT r = cellRect(i);
        if (i == selected_) {
            // Three pixels out stays within the four-pixel gap, so the frame does not touch a
            // neighbouring cell. The dotted focus lines take the remaining pixel at the top.
            win::RECT around{r.left - 3, r.top - 3, r.right + 3, r.bottom + 3};
            controls::drawOutline(dc, around, win::GetSysColor(win::COLOR_WINDOWTEXT));
            if (win::GetFocus() == hwnd()) {
                controls::drawLine(dc, around.left - 1, around.top - 1, around.right,
                                   around.top - 1, win::GetSysColor(win::COLOR_WINDOWTEXT), 1,
                                   win::PS_DOT);
                controls::drawLine(dc, around.left - 1, around.bottom, around.right, around.bottom,
                                   win::GetSysColor(win::COLOR_WINDOWTEXT), 1, win::PS_DOT);
            }
        }
        controls::drawSunkenFrame(dc, r);
        controls::fillSolid(dc, r, cells_[size_t(i)]);
    }
}

void ColorGrid::moveBy(int dx, int dy) {
    const int count = static_cast<int>(cells_.size());
    if (count == 0) {
        return;
    }
    if (selected_ < 0) {
        // With nothing chosen yet, the first arrow key picks the first cell whichever direction it
        // points.
        select(0);
        return;
    }
    // Column and row are clamped separately, so moving left from column 0 stays put instead of
    // wrapping to the row above, and no Click is raised.
    const int column = std::clamp(selected_ % columns_ + dx, 0, columns_ - 1);
    const int row = std::clamp(selected_ / columns_ + dy, 0, rows() - 1);
    // The last row may be short: with 10 cells in 8 columns, moving down from cell 7 aims at 15
    // and lands on 9.
    select(std::min(row * columns_ + column, count - 1));
}

// Must name the same keys that keyDown handles.
bool ColorGrid::wantsKey(win::UINT vk) const {
    return vk == win::VK_LEFT || vk == win::VK_RIGHT || vk == win::VK_UP || vk == win::VK_DOWN;
}

void ColorGrid::keyDown(win::UINT vk) {
    switch (vk) {
    case win::VK_LEFT:
        moveBy(-1, 0);
        break;
    case win::VK_RIGHT:
        moveBy(1, 0);
        break;
    case win::VK_UP:
        moveBy(0, -1);
        break;
    case win::VK_DOWN:
        moveBy(0, 1);
        break;
    default:
        break;
    }
}

} // namespace forms::commondialog
