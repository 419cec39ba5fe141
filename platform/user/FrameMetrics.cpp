/*
 * Computes the frame around a window from its style bits and the display scale. borderThickness
 * and captionHeight give the basic sizes; the client rectangle and the caption parts are built
 * from them, so drawing and hit testing that use these rectangles agree. The buttons are chained
 * from the right: minimize is placed from maximize, maximize from close, and an empty rectangle
 * for one empties those after it. GetSystemMetrics reports sizes from the same constants.
 */
#include "platform/user/FrameMetrics.h"

#include "platform/gdi/Screen.h"
#include "platform/user/MenuBar.h"
#include "platform/user/WindowCalls.h"

#include <cmath>

namespace user {

namespace {

constexpr int kCaption = 18;
constexpr int kToolCaption = 15;
constexpr int kMenuBar = 19;
constexpr int kThickFrame = 4;
constexpr int kDialogFrame = 3;
constexpr int kEdge = 2;
constexpr int kCaptionButtonWidth = 16;
constexpr int kCaptionButtonHeight = 14;

int captionButtonWidth(const Window& window) {
    // Tool windows have a lower caption, so their button is 4 units narrower before scaling.
    return (window.exStyle & win::WS_EX_TOOLWINDOW) ? scaled(kCaptionButtonWidth - 4)
                                                    : scaled(kCaptionButtonWidth);
}

} // namespace

int scaled(int pixels) {
    // Rounds to the nearest pixel, halves away from zero: at a scale of 1.5 a caption of 18
    // becomes 27 and a tool caption of 15 (22.5) becomes 23.
    return static_cast<int>(std::lround(pixels * win::displayScale()));
}

int borderThickness(const Window& window) {
    int border = 0;
    // The first matching style decides, so a sizing frame wins over a dialog frame. The thin
    // border stays 1 pixel at every scale.
    if (window.style & win::WS_THICKFRAME) {
        border = scaled(kThickFrame);
    } else if ((window.style & win::WS_DLGFRAME) || (window.exStyle & win::WS_EX_DLGMODALFRAME)) {
        border = scaled(kDialogFrame);
    } else if (window.style & win::WS_BORDER) {
        border = 1;
    }
    if (window.exStyle & win::WS_EX_CLIENTEDGE) {
        // The sunken client edge is added to whichever border was chosen, even to none.
        border += scaled(kEdge);
    }
    return border;
}

bool hasCaption(const Window& window) {
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Testing for non-zero would take
    // a window with just a border for one with a caption.
    return (window.style & win::WS_CAPTION) == win::WS_CAPTION;
}

int captionHeight(const Window& window) {
    if (!hasCaption(window)) {
        return 0;
    }
    return (window.exStyle & win::WS_EX_TOOLWINDOW) ? scaled(kToolCaption) : scaled(kCaption);
}

bool hasMenuBar(const Window& window) {
    return !window.isChild() && window.menu;
}

win::RECT clientFromWindowRect(Window& window, const win::RECT& r) {
    int border = borderThickness(window);
    // At scale 1, a captioned window with a sizing frame at (100,100)-(300,250) has a border of 4
    // and a caption of 18, which leaves the client (104,122)-(296,246) before any menu bar.
    win::RECT client{r.left + border, r.top + border + captionHeight(window), r.right - border,
                     r.bottom - border};
    if (hasMenuBar(window)) {
        // The height is asked for at the client width, so the sides must be settled first.
        client.top += menuBarHeight(window, client.right - client.left);
    }
    // A window smaller than its frame gets an empty client area instead of an inverted one.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

void updateClientRect(Window& window) {
    window.client = clientFromWindowRect(window, window.rect);
}

win::RECT captionRect(const Window& window) {
    int border = borderThickness(window);
    // Without a caption this is a strip of zero height just below the top border.
    return {border, border, window.rect.width() - border, border + captionHeight(window)};
}

win::RECT menuBarRect(const Window& window) {
    win::RECT caption = captionRect(window);
    int border = borderThickness(window);
    int top = caption.bottom;
    // The bottom comes from the stored client rectangle, so updateClientRect must have run since
    // the last change of size, style or menu.
    return {border, top, window.rect.width() - border, window.client.top - window.rect.top};
}

win::RECT closeButtonRect(const Window& window) {
    win::RECT caption = captionRect(window);
    if (!hasCaption(window) || !(window.style & win::WS_SYSMENU)) {
        return {};
    }
    int h = caption.height() - 4;
    int w = captionButtonWidth(window);
    // For a window 200 wide with a border of 4 and a caption of 18, the caption is (4,4)-(196,22)
    // and the button (178,6)-(194,20).
    return {caption.right - 2 - w, caption.top + 2, caption.right - 2, caption.top + 2 + h};
}

win::RECT maxButtonRect(const Window& window) {
    win::RECT close = closeButtonRect(window);
    // Either box style yields this rectangle, and through it the minimize button's, so the two
    // buttons appear as a pair.
    if (close.width() == 0 || !(window.style & (win::WS_MAXIMIZEBOX | win::WS_MINIMIZEBOX)) ||
        (window.exStyle & win::WS_EX_TOOLWINDOW)) {
        return {};
    }
    int w = close.width();
    return {close.left - 2 - w, close.top, close.left - 2, close.bottom};
}

win::RECT minButtonRect(const Window& window) {
    win::RECT max = maxButtonRect(window);
    if (max.width() == 0) {
        return {};
    }
    // Touches the maximize button without a gap: in the example above maximize spans 160 to 176
    // and minimize 144 to 160.
    return {max.left - max.width(), max.top, max.left, max.bottom};
}

win::RECT sysMenuIconRect(const Window& window) {
    win::RECT caption = captionRect(window);
    if (!hasCaption(window) || !(window.style & win::WS_SYSMENU) ||
        (window.exStyle & win::WS_EX_TOOLWINDOW)) {
        return {};
    }
    int size = caption.height() - 2;
    return {caption.left + 1, caption.top + 1, caption.left + 1 + size, caption.top + 1 + size};
}

} // namespace user

namespace win {

int GetSystemMetrics(int index) {
    SIZE screen = screenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
        return screen.cy;
    case SM_CYFULLSCREEN:
        // The full-screen height leaves out one caption; the full-screen width above is the whole
        // screen.
        return screen.cy - user::scaled(user::kCaption);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return user::scaled(16);
    case SM_CYCAPTION:
        return user::scaled(user::kCaption);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return user::scaled(user::kDialogFrame);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return user::scaled(user::kThickFrame);
    case SM_CXEDGE:
    case SM_CYEDGE:
        return user::scaled(user::kEdge);
    case SM_CXICON:
    case SM_CYICON:
        return largeIconSize();
    case SM_CXSMICON:
    case SM_CYSMICON:
        return smallIconSize();
    case SM_CYMENU:
        return user::scaled(user::kMenuBar);
    case SM_CXSIZE:
        return user::scaled(user::kCaptionButtonWidth);
    case SM_CYSIZE:
        return user::scaled(user::kCaptionButtonHeight);
    case SM_MOUSEPRESENT:
        return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return user::scaled(13);
    default:
        // An index not listed here yields 0, which a caller can't tell from a real size of 0.
        return 0;
    }
}

} // namespace win
