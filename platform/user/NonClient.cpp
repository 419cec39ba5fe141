/*
 * Handles the part of a window outside its client area: hitTest turns a screen point into a hit
 * code, and paintFrame draws the border, caption and menu bar. Both sides take their rectangles
 * from the same metric functions, so what is drawn is also what responds to the mouse. Those
 * rectangles are relative to the window's top left corner, and a part the window lacks is expected
 * to have an empty one.
 */
#include "platform/user/NonClient.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuBar.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/UiFonts.h"
#include "platform/user/WindowClass.h"

namespace user {

namespace {

// The right and bottom edges are outside, so neighbouring parts do not overlap and an empty
// rectangle contains no point.
bool inside(const win::RECT& r, win::POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Expects a point within the window that the client area, caption and menu bar have not claimed.
// The corners reach scaled(8) further along the sides than the border is thick: with a border of 4
// and a grip of 12, the point (2, 10) lies on the left border but gives HTTOPLEFT.
win::LRESULT sizingEdge(const Window& window, win::POINT local) {
    int w = window.rect.width();
    int h = window.rect.height();
    int grip = borderThickness(window) + scaled(8);
    bool left = local.x < grip, right = local.x >= w - grip;
    bool top = local.y < grip, bottom = local.y >= h - grip;
    int border = borderThickness(window);
    // A point further in than the border does not size the window.
    if (local.x >= border && local.x < w - border && local.y >= border && local.y < h - border) {
        return win::HTBORDER;
    }
    if (top) {
        return left ? win::HTTOPLEFT : right ? win::HTTOPRIGHT : win::HTTOP;
    }
    if (bottom) {
        return left ? win::HTBOTTOMLEFT : right ? win::HTBOTTOMRIGHT : win::HTBOTTOM;
    }
    // Past the tests above, the point lies on the left or right border, so not left means right.
    return left ? win::HTLEFT : win::HTRIGHT;
}

// The caption is what remains once the buttons and the icon have been ruled out. A button the
// window lacks has an empty rectangle and cannot be hit.
win::LRESULT captionHit(const Window& window, win::POINT local) {
    if (inside(closeButtonRect(window), local)) {
        return win::HTCLOSE;
    }
    if (inside(maxButtonRect(window), local)) {
        return win::HTMAXBUTTON;
    }
    if (inside(minButtonRect(window), local)) {
        return win::HTMINBUTTON;
    }
    if (inside(sysMenuIconRect(window), local)) {
        return win::HTSYSMENU;
    }
    return win::HTCAPTION;
}

void fill(win::HDC hdc, win::RECT r, int sysColor) {
    // System colour brushes are shared, so there is nothing to delete.
    win::FillRect(hdc, &r, win::GetSysColorBrush(sysColor));
}

// Works from the inside out: the sunken client edge takes the innermost part of the border, and
// what is left is drawn as a frame. At scale 1 a border of 5 gives a sunken edge inset by 3, then
// a raised edge 2 pixels wide and one ring of face colour.
void paintBorder(const Window& window, win::HDC hdc) {
    win::RECT r{0, 0, window.rect.width(), window.rect.height()};
    int border = borderThickness(window);
    if (border == 0) {
        return;
    }
    if ((window.exStyle & win::WS_EX_CLIENTEDGE) && border >= 2) {
        win::RECT inner = r;
        int outer = border - scaled(2);
        inner.left += outer;
        inner.top += outer;
        inner.right -= outer;
        inner.bottom -= outer;
        win::DrawEdge(hdc, &inner, win::EDGE_SUNKEN, win::BF_RECT);
        border = outer;
    }
    // One pixel is too thin for a raised edge, so it becomes a plain line.
    if (border == 1) {
        win::FrameRect(hdc, &r, win::GetSysColorBrush(win::COLOR_WINDOWFRAME));
        return;
    }
    // The client edge has used up the whole border, as when a border of 2 loses 2.
    if (border <= 0) {
        return;
    }
    win::RECT ring = r;
    // BF_ADJUST shrinks ring past the two pixels just drawn, which is why the loop below counts
    // from 2.
    win::DrawEdge(hdc, &ring, win::EDGE_RAISED, win::BF_RECT | win::BF_ADJUST);
    for (int i = 2; i < border; ++i) {
        win::FrameRect(hdc, &ring, win::GetSysColorBrush(win::COLOR_3DFACE));
        ring.left += 1;
        ring.top += 1;
        ring.right -= 1;
        ring.bottom -= 1;
    }
}

void drawGlyphLine(win::HDC hdc, int x0, int y0, int x1, int y1) {
    win::MoveToEx(hdc, x0, y0, nullptr);
    win::LineTo(hdc, x1, y1);
}

// The outline is one pixel wide; the bar thickens its top like a title bar, to 2 rows at scale 1.
void drawBox(win::HDC hdc, win::RECT box, int thick) {
    win::FrameRect(hdc, &box, win::GetSysColorBrush(win::COLOR_BTNTEXT));
    win::RECT bar{box.left, box.top, box.right, box.top + thick + 1};
    win::FillRect(hdc, &bar, win::GetSysColorBrush(win::COLOR_BTNTEXT));
}

// The glyphs are drawn to the button's size with strokes as thick as the display's scale, so
// that they keep their proportions at every scale.
void paintCaptionButton(win::HDC hdc, win::RECT r, win::LRESULT kind, bool zoomed) {
    // An empty rectangle means that the window lacks this button, so callers need not check first.
    if (r.width() <= 0) {
        return;
    }
    fill(hdc, r, win::COLOR_3DFACE);
    win::RECT edge = r;
    win::DrawEdge(hdc, &edge, win::EDGE_RAISED, win::BF_RECT);
    int thick = std::max(1, scaled(1));
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Half the glyph's size: a button 14 high at scale 1 gives 4, so a glyph of 8 pixels. The
    // lower limit keeps it visible on very small buttons.
    int s = std::max(2, (r.height() - scaled(6)) / 2);
    if (kind == win::HTCLOSE) {
        win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(win::COLOR_BTNTEXT));
        win::HGDIOBJ old = win::SelectObject(hdc, pen);
        // Thickness comes from repeating the strokes one pixel to the right, 2 * thick times.
        for (int d = 0; d < 2 * thick; ++d) {
            drawGlyphLine(hdc, cx - s + d, cy - s, cx + s + d, cy + s);
            // LineTo omits its end point, so this stroke is shifted left by one to cover the same
            // columns as the first, cx - s to cx + s - 1.
            drawGlyphLine(hdc, cx + s - 1 + d, cy - s, cx - s - 1 + d, cy + s);
        }
        win::SelectObject(hdc, old);
        win::DeleteObject(pen);
    } else if (kind == win::HTMAXBUTTON && zoomed) {
        // Restore: two windows, the front one lower left.
        int step = std::max(2, s / 2);
        // The back window is drawn first because the face-coloured fill of the front one hides the
        // overlap. With s = 4 and step = 2, the back one spans cx - 2 to cx + 4 and the front one
        // cx - 4 to cx + 2.
        drawBox(hdc, {cx - s + step, cy - s, cx + s, cy + s - step}, thick);
        win::RECT front{cx - s, cy - s + step, cx + s - step, cy + s};
        fill(hdc, front, win::COLOR_3DFACE);
        drawBox(hdc, front, thick);
    } else if (kind == win::HTMAXBUTTON) {
        drawBox(hdc, {cx - s, cy - s, cx + s, cy + s}, thick);
    } else {
        // Any other kind gets the minimise bar, resting on the bottom of the glyph's square.
        win::RECT bar{cx - s, cy + s - 2 * thick, cx + s, cy + s};
        win::FillRect(hdc, &bar, win::GetSysColorBrush(win::COLOR_BTNTEXT));
    }
}

void paintSysMenuIcon(const Window& window, win::HDC hdc) {
    win::RECT r = sysMenuIconRect(window);
    if (r.width() <= 0) {
        return;
    }
    if (window.windowClass->icon) {
        // The icon is stretched to the slot, whatever its own size.
        win::DrawIconEx(hdc, r.left, r.top, window.windowClass->icon, r.width(), r.height(), 0, {},
                        win::DI_NORMAL);
        return;
    }
    // A plain window picture stands in for a class without an icon.
    win::RECT frame{r.left + scaled(2), r.top + scaled(3), r.right - scaled(2),
                    r.bottom - scaled(2)};
    fill(hdc, frame, win::COLOR_WINDOW);
    win::FrameRect(hdc, &frame, win::GetSysColorBrush(win::COLOR_WINDOWTEXT));
    win::RECT bar{frame.left, frame.top, frame.right, frame.top + scaled(3)};
    fill(hdc, bar, win::COLOR_ACTIVECAPTION);
}

} // namespace

// The order settles who gets a point: the client area first, then the caption and menu bar, and
// the frame takes the rest. Without WS_THICKFRAME the remainder is a plain border that cannot be
// sized.
win::LRESULT hitTest(const Window& window, win::POINT screen) {
    win::RECT r = screenRect(window);
    if (!inside(r, screen)) {
        return win::HTNOWHERE;
    }
    if (inside(screenClientRect(window), screen)) {
        return win::HTCLIENT;
    }
    // From here on the point is relative to the window, as the caption and menu rectangles are.
    win::POINT local{screen.x - r.left, screen.y - r.top};
    if (hasCaption(window) && inside(captionRect(window), local)) {
        return captionHit(window, local);
    }
    if (hasMenuBar(window) && inside(menuBarRect(window), local)) {
        return win::HTMENU;
    }
    if (window.style & win::WS_THICKFRAME) {
        return sizingEdge(window, local);
    }
    return win::HTBORDER;
}

// Draws the background first, then the icon, text and buttons on top. Does nothing for a window
// that is gone or has no caption.
void paintCaption(win::HWND hwnd, win::HDC hdc) {
    Window* w = findWindow(hwnd);
    if (!w || !hasCaption(*w)) {
        return;
    }
    bool active = win::GetActiveWindow() == hwnd;
    win::RECT caption = captionRect(*w);
    fill(hdc, caption, active ? win::COLOR_ACTIVECAPTION : win::COLOR_INACTIVECAPTION);
    paintSysMenuIcon(*w, hdc);
    win::RECT text = caption;
    text.left += sysMenuIconRect(*w).width() + 3;
    // The text must stop before the leftmost button: the minimise button if there is one,
    // otherwise the close button. With neither, it may run to the caption's end.
    win::RECT buttons = minButtonRect(*w).width() ? minButtonRect(*w) : closeButtonRect(*w);
    if (buttons.width() > 0) {
        text.right = buttons.left - 2;
    }
    win::HGDIOBJ oldFont = win::SelectObject(hdc, captionFont());
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::SetTextColor(
        hdc, win::GetSysColor(active ? win::COLOR_CAPTIONTEXT : win::COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is instead of underlining the next letter,
    // and a title too long for the space ends in an ellipsis.
    win::DrawTextA(hdc, w->text.c_str(), -1, &text,
                   win::DT_SINGLELINE | win::DT_VCENTER | win::DT_LEFT | win::DT_END_ELLIPSIS |
                       win::DT_NOPREFIX);
    win::SelectObject(hdc, oldFont);
    bool zoomed = (w->style & win::WS_MAXIMIZE) != 0;
    paintCaptionButton(hdc, minButtonRect(*w), win::HTMINBUTTON, zoomed);
    paintCaptionButton(hdc, maxButtonRect(*w), win::HTMAXBUTTON, zoomed);
    paintCaptionButton(hdc, closeButtonRect(*w), win::HTCLOSE, zoomed);
}

void paintFrame(win::HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        return;
    }
    // Cleared before drawing, so a request that arrives while the frame is being painted stays set
    // for the next round.
    w->framePending = false;
    // A window device context has its origin at the window's top left corner, which matches the
    // rectangles used here; it must be released at the end.
    win::HDC hdc = win::GetWindowDC(hwnd);
    paintBorder(*w, hdc);
    paintCaption(hwnd, hdc);
    if (hasMenuBar(*w)) {
        paintMenuBar(*w, hdc);
    }
    win::ReleaseDC(hwnd, hdc);
}

} // namespace user
