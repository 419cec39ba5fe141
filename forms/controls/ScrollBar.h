#pragma once
// Horizontal and vertical scroll bars: Value between Min and Max (Min may be the larger), arrows
// step by SmallChange, the track pages by LargeChange, the thumb drags. Scroll follows each
// drag step; Change follows every new Value (after a drag, once on release). A held arrow or
// track repeats, the track until the thumb reaches the pointer.

#include "container/DispatchTable.h"
#include "forms/controls/ControlBase.h"
#include "forms/controls/ScrollParts.h"

namespace forms::controls {

class ScrollBar : public container::DispatchObject<ScrollBar, ControlBase> {
public:
    explicit ScrollBar(bool vertical);
    static const container::DispatchTableBase& table();

    bool vertical() const { return vertical_; }
    int16_t min() const { return min_; }
    int16_t max() const { return max_; }
    int16_t value() const { return value_; }
    int16_t smallChange() const { return small_; }
    int16_t largeChange() const { return large_; }
    void setMin(int16_t v);
    void setMax(int16_t v);
    void setValue(int16_t v);
    void setSmallChange(int16_t v);
    void setLargeChange(int16_t v);
    // Moves Value by steps toward Max (negative: toward Min), clamped.
    void step(int delta);

    void paint(win::HDC dc, const win::RECT& client) override;

protected:
    void mouseDown(int x, int y) override;
    void mouseMove(int x, int y, bool leftHeld) override;
    bool mouseUp(int x, int y) override;
    bool raisesDblClick() const override { return false; }
    void keyDown(win::UINT vk) override;
    bool timer(uintptr_t id) override;
    void focusChanged(bool gained) override;

private:
    ScrollGeometry layout() const;
    int along(int x, int y) const { return vertical_ ? y : x; }
    int16_t valueAt(int thumbPos) const;
    void setValueFrom(int v, bool scrolling);
    // One step of the held part, while the pointer is still on it.
    void repeatStep();
    void release();

    bool vertical_;
    int16_t min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
    bool dragging_ = false;
    int grab_ = 0;
    int16_t dragStart_ = 0;
    ScrollPart held_ = ScrollPart::None;
    int pointer_ = 0; // along the bar, while a part is held
    AutoRepeat repeat_;
};

} // namespace forms::controls
