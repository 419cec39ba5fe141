#pragma once
// A grid of colour cells that the colour dialog picks from: a click or the arrow keys choose a
// cell (Click), a double click accepts it (DblClick). The chosen cell is framed, and framed
// again with a dotted line while the grid has the focus.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

#include <vector>

namespace forms::commondialog {

class ColorGrid : public container::DispatchObject<ColorGrid, controls::ControlBase> {
public:
    ColorGrid();
    static const container::DispatchTableBase& table();

    void setCells(std::vector<win::COLORREF> cells, int columns);
    const std::vector<win::COLORREF>& cells() const { return cells_; }
    int columns() const { return columns_; }
    // -1: no cell chosen. select raises Click when the choice changes.
    int selected() const { return selected_; }
    void select(int index);
    win::COLORREF selectedColor() const { return cells_.at(size_t(selected_)); }
    void setCell(int index, win::COLORREF color);
    // The cell under a point of the client area, or -1.
    int cellAt(int x, int y) const;
    win::RECT cellRect(int index) const;

    void paint(win::HDC dc, const win::RECT& client) override;
    bool wantsKey(win::UINT vk) const override;

protected:
    // Click comes with the button's release, as for every control.
    void mouseDown(int x, int y) override { choose(cellAt(x, y)); }
    void keyDown(win::UINT vk) override;

private:
    int rows() const;
    // Marks a cell chosen; false when it already was (or is out of range).
    bool choose(int index);
    void moveBy(int columns, int rows);

    std::vector<win::COLORREF> cells_;
    int columns_ = 8;
    int selected_ = -1;
};

} // namespace forms::commondialog
