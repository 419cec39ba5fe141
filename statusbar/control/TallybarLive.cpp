// The status bar at run time: its timer, menu notifications from the hook, double-clicks on
// the key panes, the indicator methods, and the paint that reads the live state.

#include "container/Control.h"
#include "forms/controls/Paint.h"
#include "platform/user/User.h"
#include "statusbar/control/MessageHook.h"
#include "statusbar/control/ProcessState.h"
#include "statusbar/control/TallybarCtrl.h"

#include <vector>

namespace statusbar {

using container::Variant;

// Construction starts neither timer nor hook; both need the window or the user mode and wait for
// onShow.
CTallybarCtrl::CTallybarCtrl() = default;

CTallybarCtrl::~CTallybarCtrl() {
    // A control dropped without Terminate still takes its timer and hook with it.
    removeMenuHook();
    // The installed handler captures this, so it has to be gone before the object is.
    messages_.remove();
}

bool CTallybarCtrl::hooked() const {
    return menuHook_ != nullptr;
}

void CTallybarCtrl::repaintStrip() {
    repaint();
}

// Lifecycle.

void CTallybarCtrl::onShow() {
    // The handler is installed in design mode too, since writing TimerInterval there starts a
    // timer whose messages must arrive. It goes in before startTimer so that the first tick finds
    // it.
    if (const win::HWND own = window()) {
        messages_.install(own, [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l,
                                      const kit::WindowSubclass::Next& next) {
            return onMessage(h, m, w, l, next);
        });
    }
    if (userMode()) {
        installMenuHook();
        startTimer();
    }
}

// Switches the timer only, and a disabled control leaves it as it stands.
void CTallybarCtrl::userModeChanged(bool runTime) {
    if (!enabled()) {
        return;
    }
    runTime ? startTimer() : stopTimer();
}

void CTallybarCtrl::terminating() {
    stopTimer();
    removeMenuHook();
    messages_.remove();
}

void CTallybarCtrl::installMenuHook() {
    addMenuTarget(this);
    // Without the hook the control runs on, without MenuSelect.
    menuHook_ = SharedMenuHook::acquire();
}

// The control leaves the list of targets before it gives up its share of the hook, so a hook kept
// by another bar no longer reaches this one.
void CTallybarCtrl::removeMenuHook() {
    removeMenuTarget(this);
    menuHook_.reset();
}

// The timer.

void CTallybarCtrl::startTimer() {
    // The replacement is written back to the property: 0 or 1001 becomes 100, while 1 and 1000
    // stay.
    if (look_.timerInterval < 1 || look_.timerInterval > 1000) {
        look_.timerInterval = 100;
    }
    if (const win::HWND own = window()) {
        // SetTimer with the same window and id replaces the earlier timer, so repeated starts
        // leave a single one. A result of 0 means failure and leaves the flag false.
        timerRunning_ =
            win::SetTimer(own, kTimerId, static_cast<win::UINT>(look_.timerInterval), nullptr) != 0;
    }
}

void CTallybarCtrl::stopTimer() {
    if (const win::HWND own = window(); own && timerRunning_) {
        win::KillTimer(own, kTimerId);
    }
    timerRunning_ = false;
}

// A TimerTick handler may release the control, so it is kept alive until the event returns.
void CTallybarCtrl::timerTick() {
    container::KeepAlive alive(*this);
    invalidateChanges(readLiveState(look_));
    fireDeclared("TimerTick");
}

// Compares with what was last painted, not with the previous tick, so a change stays due until
// draw has recorded it.
void CTallybarCtrl::invalidateChanges(const LiveState& now) {
    const win::HWND own = window();
    if (!own) {
        repaint();
        return;
    }
    if (!paintedOnce_ || paintedHidden_ != processState().indicatorsHidden) {
        // Another status bar of the process hid or restored the indicators.
        win::InvalidateRect(own, nullptr, 0);
        return;
    }
    for (size_t i = 0; i < kLockKeyCount; ++i) {
        const win::RECT& pane = layout_.keyPanes[i];
        // A pane that was not drawn has an empty rectangle and is skipped.
        if (now.keyOn[i] != painted_.keyOn[i] && pane.right > pane.left) {
            win::InvalidateRect(own, &pane, 0);
        }
    }
    const win::RECT& clock = layout_.clockPane;
    if (now.clock == painted_.clock || clock.right <= clock.left) {
        return;
    }
    // A clock text of another width moves every pane left of it and the message area.
    win::HDC dc = win::GetDC(own);
    int before = 0, after = 0;
    {
        // Measures in the font draw uses. The inner block ends before ReleaseDC so that the font
        // is out of the context by then.
        forms::controls::ScopedFont font(dc, this->font());
        win::SIZE size{};
        win::GetTextExtentPointA(dc, painted_.clock.c_str(),
                                 static_cast<int>(painted_.clock.size()), &size);
        before = size.cx;
        win::GetTextExtentPointA(dc, now.clock.c_str(), static_cast<int>(now.clock.size()), &size);
        after = size.cx;
    }
    win::ReleaseDC(own, dc);
    // With equal widths the clock pane is enough; if 9:59 becomes a wider 10:00, the whole strip
    // is invalidated.
    win::InvalidateRect(own, before == after ? &clock : nullptr, 0);
}

// Window messages.

win::LRESULT CTallybarCtrl::onMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                      win::LPARAM lParam, const kit::WindowSubclass::Next& next) {
    (void)hwnd;
    // The control's own tick ends here, whereas a double-click is handled and then still passed
    // on.
    if (msg == win::WM_TIMER && wParam == kTimerId) {
        timerTick();
        return 0;
    }
    if (msg == win::WM_LBUTTONDBLCLK && userMode() && enabled()) {
        onDoubleClick({win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)});
    }
    return next(msg, wParam, lParam);
}

void CTallybarCtrl::onDoubleClick(win::POINT p) {
    const auto& hits = processState().keyHitRects;
    for (size_t i = 0; i < kLockKeyCount; ++i) {
        // PtInRect leaves out the right and bottom edges and finds no point in an empty rectangle,
        // so an undrawn pane cannot be hit.
        if (!win::PtInRect(&hits[i], p)) {
            continue;
        }
        const auto vk = static_cast<win::BYTE>(kLockKeyCodes[i]);
        const auto scan = static_cast<win::BYTE>(win::MapVirtualKeyA(vk, win::MAPVK_VK_TO_VSC));
        // Press and release go out as a pair; without the release the key would count as held
        // down.
        win::keybd_event(vk, scan, 0, 0);
        win::keybd_event(vk, scan, win::KEYEVENTF_KEYUP, 0);
        markModified("");
        repaint();
    }
}

// Menu notifications.

void CTallybarCtrl::menuNotification(int item, win::HMENU menu, bool closed) {
    // Item numbers outside 0 to 1000 are dropped, except for the closing notification, whose
    // negative item must get through.
    if (!closed && (item < 0 || item > 1000)) {
        return;
    }
    if (!closed) {
        const win::HWND own = window();
        const win::HMENU bar = own ? win::GetMenu(win::GetParent(own)) : win::HMENU{};
        if (menu == bar) {
            // The title's index is remembered for the items below it: highlighting title 2 raises
            // (2, -1), then item 5 of its menu (2, 5), and closing (2, -255).
            menuIndex_ = static_cast<int16_t>(item);
            item = -1;
        }
    }
    container::KeepAlive alive(*this);
    std::vector<Variant> args = {Variant(menuIndex_), Variant(static_cast<int16_t>(item))};
    raiseEvent("MenuSelect", args);
}

// Methods.

void CTallybarCtrl::hideIndicators() {
    // The flag is shared by the process; another bar notices it at its next tick, when
    // paintedHidden_ no longer matches.
    processState().indicatorsHidden = true;
    markModified("");
    repaint();
}

void CTallybarCtrl::restoreIndicators() {
    processState().indicatorsHidden = false;
    markModified("");
    repaint();
}

// Painting.

// Only what the paint shows is drawn: a clock tick's paint leaves the message area alone.
void CTallybarCtrl::draw(win::HDC dc, const win::RECT& client) {
    // The live state is read once, so the strip shown and the copy kept in painted_ agree even if
    // a key or the clock changes meanwhile.
    const LiveState live = readLiveState(look_);
    const StripColours colours = resolveColours(look_, foreColor(), backColor());
    ProcessState& shared = processState();
    forms::controls::ScopedFont font(dc, this->font());
    const StripPaint p{look_,
                       colours,
                       live,
                       shared.indicatorsHidden,
                       client.right - client.left,
                       scaled(look_.controlHeight),
                       paintArea()};
    layout_ = paintStrip(dc, p);
    // With the panes hidden, the shared hit rectangles keep their earlier values.
    if (layout_.panesDrawn) {
        shared.keyHitRects = layout_.keyPanes;
    }
    painted_ = live;
    paintedHidden_ = shared.indicatorsHidden;
    paintedOnce_ = true;
}

} // namespace statusbar
