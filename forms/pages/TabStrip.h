#pragma once
// The row of tabs along the top of the property-page dialog. Clicking a tab, or Ctrl+Tab and the
// arrow keys while it has the focus, chooses it and raises Click; the dialog shows that page.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"

#include <string>
#include <vector>

namespace forms::pages {

class TabStrip : public container::DispatchObject<TabStrip, controls::ControlBase> {
public:
    TabStrip();
    static const container::DispatchTableBase& table();

    void setTabs(std::vector<std::string> captions);
    const std::vector<std::string>& tabs() const { return tabs_; }
    int32_t selected() const { return selected_; }
    // Chooses a tab; raises Click when the choice changed.
    void select(int32_t index);
    // The tab under a point in client pixels, or -1.
    int32_t tabAt(int x, int y) const;

    void paint(win::HDC dc, const win::RECT& client) override;

protected:
    void mouseDown(int x, int y) override;
    bool mouseUp(int x, int y) override;
    void keyDown(win::UINT vk) override;

private:
    // Each tab's rectangle in client pixels, measured with the control's font.
    std::vector<win::RECT> layout() const;

    std::vector<std::string> tabs_;
    int32_t selected_ = 0;
};

} // namespace forms::pages
