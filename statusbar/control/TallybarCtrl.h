#pragma once
// The status bar ("TALLYBAR.TallybarCtrl.2"): a strip, usually docked at the bottom of a form,
// with a message area or a percent ("flood") bar, the Num Lock, Caps Lock and Insert panes, a
// date/time pane and five caption panes (StripPainter.h draws it).
//
// At run time it keeps itself current: a timer repaints what changed of the key panes and the
// clock and raises TimerTick; a message-filter hook on the thread reports menu highlighting as
// MenuSelect(iMenu, iItemId); a double-click on a key pane toggles that key in the platform's
// keyboard model. At design time there is neither hook nor timer (until TimerInterval is
// written, which starts the timer in either mode).
//
// One status bar per process is the supported arrangement: the hidden-indicators flag, the key
// panes' hit rectangles and the receiver of menu notifications are the process's. A second one
// is safe: menu notifications go to the one created last while it lives (then to the one
// before), and each leaves no hook or timer behind.

#include "container/ComponentClass.h"
#include "kit/VisibleControl.h"
#include "kit/WindowSubclass.h"
#include "statusbar/control/StripLook.h"
#include "statusbar/control/StripPainter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace statusbar {

class SharedMenuHook;

class CTallybarCtrl : public container::Component<CTallybarCtrl, kit::VisibleControl> {
public:
    static constexpr const char* kProgId = "TALLYBAR.TallybarCtrl.2";
    static constexpr int32_t kFormatVersion = 0x00020000; // 2.0
    static constexpr win::UINT kTimerId = 1;
    static constexpr int16_t kMenuClosed = -255;

    CTallybarCtrl();
    ~CTallybarCtrl() override;

    static const container::ComponentClass<CTallybarCtrl>& declaration();
    static container::ComponentClass<CTallybarCtrl> makeDeclaration();
    static std::vector<container::ClassInfo> pageClassInfos();

    const StripLook& look() const { return look_; }
    int16_t menuIndex() const { return menuIndex_; }
    bool timerRunning() const { return timerRunning_; }
    bool hooked() const;
    // Where the last paint put things.
    const StripLayout& lastLayout() const { return layout_; }

    // Setters with rules of their own (the others store, mark modified and repaint).
    void setFloodPercent(int32_t v);  // clamped to 0..100
    void setTimerInterval(int32_t v); // restarts the timer; not marked modified
    void setControlHeight(int32_t v); // resizes to the parent's width and this height
    void hideIndicators();
    void restoreIndicators();
    // Repaints the whole strip.
    void repaintStrip();

    // A menu notification from the hook (item -255: the menu closed); raises MenuSelect.
    void menuNotification(int item, win::HMENU menu, bool closed);
    // A timer period: repaints what changed, then raises TimerTick.
    void timerTick();

    // Reset (also a new instance): every property but the captions and UseWindowsColors back to
    // its default; the background colours follow UseWindowsColors.
    void initProperties() override;
    // Saved data of another format version gives only the stock properties.
    void readProperties(const container::PropertyBag& bag) override;
    void writeProperties(container::PropertyBag& bag) const override;
    void resize() override;

    std::vector<std::shared_ptr<container::PropertyPage>> propertyPages() override;
    std::vector<container::StandardPage> standardPages() const override;

protected:
    void draw(win::HDC dc, const win::RECT& client) override;
    void onShow() override;
    void userModeChanged(bool runTime) override;
    void terminating() override;

private:
    template <class V> static auto lookField(V StripLook::*field);
    // The container takes the control as modified (the property's name, or empty for a change
    // no single property names).
    void markModified(std::string_view name);
    void startTimer();
    void stopTimer();
    void installMenuHook();
    void removeMenuHook();
    win::LRESULT onMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                           const kit::WindowSubclass::Next& next);
    void onDoubleClick(win::POINT p);
    // Invalidates the parts of the strip whose live state changed since the last paint.
    void invalidateChanges(const LiveState& now);
    win::COLORREF defaultBackground() const;

    StripLook look_;
    int16_t menuIndex_ = 0;
    bool timerRunning_ = false;
    kit::WindowSubclass messages_; // timer and double-clicks on the control's window
    std::shared_ptr<SharedMenuHook> menuHook_;
    StripLayout layout_;
    LiveState painted_;          // what the last paint showed of the live state
    bool paintedHidden_ = false; // whether the last paint had the indicators hidden
    bool paintedOnce_ = false;
};

} // namespace statusbar
