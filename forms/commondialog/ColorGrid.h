#pragma once
// A grid of colour cells that the colour dialog picks from: a click or the arrow keys choose a
// cell (Click), a double click accepts it (DblClick). The chosen cell is framed, and framed
// again with a dotted line while the grid has the focus.

#include "container/DispatchTable.h"
#include "forms/runtime/IntrinsicControl.h"

#include <vector>

namespace forms::commondialog {

class ColorGrid : public container::DispatchObject<ColorGrid, IntrinsicControl> {
public:
    ColorGrid();
    static const container::DispatchTableBase& table();

    void setCells(std::vector<win::COLORREF> cells, int columns);
    const std::vector<win::COLORREF>& cells() const { return cells_; }
    int columns() const { return columns_; }
    // -1: no cell chosen.
    int selected() const { return selected_; }
    void select(int index);
    win::COLORREF selectedColor() const { return cells_.at(size_t(selected_)); }
    void setCell(int index, win::COLORREF color);
    // The cell under a point of the client area, or -1.
    int cellAt(int x, int y) const;
    win::RECT cellRect(int index) const;

    void paint(win::HDC dc, const win::RECT& client) override;
    bool handleMessage(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                       win::LRESULT& result) override;
    bool wantsKey(win::UINT vk) const override;

private:
    int rows() const;
    void moveBy(int columns, int rows);

    std::vector<win::COLORREF> cells_;
    int columns_ = 8;
    int selected_ = -1;
};

} // namespace forms::commondialog
