// The strip, step by step: background and raised frame, panes from the right edge (Num Lock,
// Caps Lock, Insert, captions 1 to 4, date/time, caption 5), then the message area or the
// flood bar in what the panes left.

#include "statusbar/control/StripPainter.h"

#include "kit/VisibleControl.h"

#include <cmath>
#include <string>

namespace statusbar {

namespace {

using kit::VisibleControl;

// Edges are half-open, so rectangles that merely touch do not overlap: one ending at 100 and one
// starting at 100 give false.
bool overlaps(const win::RECT& a, const win::RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool isEmpty(const win::RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Does one paint. Panes are cut off the right end of g_, and the message or the flood bar gets
// what is left, so the order of the calls decides the layout. The object keeps a reference to the
// StripPaint, which must outlive it, and owns the two bevel brushes.
class Painter {
public:
    Painter(win::HDC dc, const StripPaint& p) : dc_(dc), p_(p) {
        win::TEXTMETRICA tm;
        win::GetTextMetricsA(dc, &tm);
        fontHeight_ = tm.tmHeight;
        charWidth_ = tm.tmAveCharWidth;
        line_ = VisibleControl::scaled(1);
        bevel_ = VisibleControl::scaled(p.look.bevelWidth);
        light_ = win::CreateSolidBrush(p.colours.light);
        dark_ = win::CreateSolidBrush(p.colours.dark);
        // Text is drawn over areas already filled, so its own background must not be painted.
        win::SetBkMode(dc, win::TRANSPARENT);
    }
    ~Painter() {
        win::DeleteObject(light_);
        win::DeleteObject(dark_);
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    StripLayout run();

private:
    void fill(const win::RECT& r, win::COLORREF colour) {
        win::HGDIOBJ brush = win::CreateSolidBrush(colour);
        win::FillRect(dc_, &r, brush);
        win::DeleteObject(brush);
    }
    void bevel(const win::RECT& r, bool raised);
    int textWidth(const std::string& text) const {
        win::SIZE size{};
        win::GetTextExtentPointA(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    void text(const std::string& t, int x, const win::RECT& clip, win::COLORREF colour) {
        win::SetTextColor(dc_, colour);
        // Centres one line of text in the height of the clip: from 3 to 20 with a font 13 high, y
        // is (23 - 13) / 2 = 5.
        const int y = (clip.top + clip.bottom - fontHeight_) / 2;
        win::ExtTextOutA(dc_, x, y, win::ETO_CLIPPED, &clip, t.c_str(),
                         static_cast<win::UINT>(t.size()), nullptr);
    }
    win::RECT pane(const std::string& t, win::COLORREF textColour, win::COLORREF background);
    void panes(StripLayout& layout);
    // Depends on g_ at the moment of the call, so it gives the message area only after the panes
    // have been taken off.
    win::RECT messageInsets() const {
        return {g_.left + VisibleControl::scaled(10), g_.top + bevel_,
                g_.right - VisibleControl::scaled(7), g_.bottom - bevel_};
    }
    void messageArea();
    void floodArea();

    win::HDC dc_;
    const StripPaint& p_;
    int fontHeight_ = 0;
    int charWidth_ = 0;
    int line_ = 1;
    int bevel_ = 3;
    win::HGDIOBJ light_;
    win::HGDIOBJ dark_;
    win::RECT g_{}; // the working rectangle, consumed from the right
};

// Raised: light top and left, dark right and bottom (the corners where they meet are dark);
// sunken the other way round. At scale 1 the lines are one pixel: top (l..r-1, t), left (l,
// t..b-1), right (r, t..b), bottom (l..r, b).
void Painter::bevel(const win::RECT& r, bool raised) {
    const win::HGDIOBJ first = raised ? light_ : dark_;
    const win::HGDIOBJ second = raised ? dark_ : light_;
    const int k = line_;
    const win::RECT top{r.left, r.top, r.right, r.top + k};
    const win::RECT left{r.left, r.top, r.left + k, r.bottom};
    // The right and bottom lines include the coordinates r.right and r.bottom themselves, one
    // pixel past what a fill of r covers, and thicker lines grow inwards. They are drawn last, so
    // they win the corners they share with the other two.
    const win::RECT right{r.right - k + 1, r.top, r.right + 1, r.bottom + 1};
    const win::RECT bottom{r.left, r.bottom - k + 1, r.right + 1, r.bottom + 1};
    win::FillRect(dc_, &top, first);
    win::FillRect(dc_, &left, first);
    win::FillRect(dc_, &right, second);
    win::FillRect(dc_, &bottom, second);
}

win::RECT Painter::pane(const std::string& t, win::COLORREF textColour, win::COLORREF background) {
    // The pane is the text plus one average character on each side. With a right edge of 1000,
    // text 40 wide, characters of 6 and a bevel of 3, it runs from 948 to 1000 and the next pane
    // ends at 945.
    win::RECT r{g_.right - (textWidth(t) + 2 * charWidth_), g_.top + bevel_, g_.right,
                g_.bottom - bevel_};
    g_.right = r.left - bevel_;
    // Only the drawing depends on the area to repaint. The working rectangle has already shrunk
    // and the pane is returned either way, so a partial paint yields the same layout as a full
    // one.
    if (overlaps(r, p_.area)) {
        fill(r, background);
        text(t, (r.left + r.right) / 2 - textWidth(t) / 2, r, textColour);
        bevel(r, false);
    }
    return r;
}

void Painter::panes(StripLayout& layout) {
    const StripLook& k = p_.look;
    const StripColours& c = p_.colours;
    // The order must match LockKey, because the same index picks the key's state in the live data
    // and its rectangle in the layout. A key that is not shown takes no room and its rectangle is
    // not written.
    const std::array<std::pair<bool, const std::string*>, kLockKeyCount> keys = {
        std::pair{k.showNum, &k.numText}, std::pair{k.showCaps, &k.capsText},
        std::pair{k.showInsert, &k.insertText}};
    for (int i = 0; i < kLockKeyCount; ++i) {
        if (keys[i].first) {
            layout.keyPanes[i] =
                pane(*keys[i].second, p_.live.keyOn[i] ? c.textOn : c.textOff, c.paneBackground);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (!k.captions[i].empty()) {
            pane(k.captions[i], c.textOn, c.paneBackground);
        }
    }
    if (k.showsClock()) {
        layout.clockPane = pane(p_.live.clock, c.textOn, c.paneBackground);
    }
    if (!k.captions[4].empty()) {
        pane(k.captions[4], c.textOn, c.caption5Background);
    }
    layout.panesDrawn = true;
}

void Painter::messageArea() {
    const win::RECT m = messageInsets();
    // Wide panes can use up the whole strip and leave the right edge at or before the left one;
    // then there is nothing to draw.
    if (m.right <= m.left || !overlaps(m, p_.area)) {
        return;
    }
    fill(m, p_.colours.messageBackground);
    text(p_.look.message, m.left + bevel_, m, p_.colours.message);
    if (!p_.look.enhanced) {
        bevel(m, false);
    }
}

void Painter::floodArea() {
    win::RECT m = messageInsets();
    if (!overlaps(m, p_.area)) {
        return;
    }
    // The enhanced look keeps the message beside the bar: the bar's area starts after the text and
    // two average characters, so a text 120 wide with characters of 6 moves the left edge by 132.
    if (m.right > m.left && p_.look.enhanced) {
        fill(m, p_.colours.floodBackground);
        text(p_.look.message, m.left + bevel_, m, p_.colours.message);
        m.left += textWidth(p_.look.message) + 2 * charWidth_;
    }
    win::RECT bar{m.left + 1, m.top + 1, m.right - 1, m.bottom - 1};
    // The bar lies one pixel inside the frame, and its right edge is then pulled in to match the
    // percentage.
    bar.right = floodBarRight(bar.left, bar.right, p_.look.floodPercent);
    // The filled part is measured, not the whole area, so a low percentage draws no frame either:
    // with characters 6 wide, a fill of up to 24 pixels is left out.
    if (bar.right - bar.left <= 4 * charWidth_) {
        return; // too narrow for the bar, its frame or its figure
    }
    bevel(m, false);
    fill(bar, p_.colours.flood);
    if (p_.look.showPercent) {
        const std::string figure = std::to_string(p_.look.floodPercent) + "%";
        // The figure is centred on the whole area, not on the filled part, so it stays put as the
        // bar grows. Its width is estimated from the average character.
        const int x = (m.left + m.right) / 2 - charWidth_ * static_cast<int>(figure.size()) / 2;
        text(figure, x, m, p_.colours.percent);
    }
}

StripLayout Painter::run() {
    StripLayout layout;
    const int w = p_.width, h = p_.height;
    win::RECT whole{0, 0, w, h};
    // The area to repaint may reach past the strip, so the background fill is limited to what both
    // have in common.
    win::RECT shown{std::max(whole.left, p_.area.left), std::max(whole.top, p_.area.top),
                    std::min(whole.right, p_.area.right), std::min(whole.bottom, p_.area.bottom)};
    if (!isEmpty(shown)) {
        fill(shown, p_.colours.background);
    }
    // Since bevel draws on its right and bottom coordinates, the last column and row are w - 1 and
    // h - 1: 1279 and 22 for a strip of 1280 by 23.
    bevel({0, 0, w - 1, h - 1}, true);
    g_ = {0, 0, w, h - 1};
    const StripLook& k = p_.look;
    const bool wideMargin = k.showNum || k.showCaps || k.showDate || k.showTime;
    g_.right -= VisibleControl::scaled(!p_.indicatorsHidden && wideMargin ? 11 : 4);
    if (!p_.indicatorsHidden) {
        panes(layout);
    }
    // Recorded before the insets are applied, so it is the full space the panes left.
    layout.messageArea = g_;
    // Zero means no flood at all, and the message has the area to itself.
    if (k.floodPercent == 0) {
        messageArea();
    } else {
        floodArea();
    }
    return layout;
}

} // namespace

StripColours resolveColours(const StripLook& look, uint32_t foreColor, uint32_t backColor) {
    // Turns OLE colours, which may name a system colour as kButtonFace does, into plain RGB
    // values.
    const auto rgb = win::translateOleColor;
    if (look.useWindowsColors) {
        const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
        const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
        const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
        // The values are matched to the fields of StripColours by position, here and in the other
        // return, so a change in the order of the fields must be made in both. In this branch only
        // the flood colour comes from the look.
        return {face,
                win::GetSysColor(win::COLOR_BTNHIGHLIGHT),
                shadow,
                text,
                shadow,
                face,
                face,
                text,
                face,
                face,
                rgb(look.floodColor),
                text};
    }
    const win::COLORREF back = rgb(backColor);
    const win::COLORREF fore = rgb(foreColor);
    const win::COLORREF grey = win::RGB(0x80, 0x80, 0x80);
    return {back,
            win::RGB(0xFF, 0xFF, 0xFF),
            grey,
            fore,
            grey,
            back,
            rgb(look.ind5BackColor),
            fore,
            rgb(look.messageBackColor),
            back,
            rgb(look.floodColor),
            fore};
}

StripLayout paintStrip(win::HDC dc, const StripPaint& p) {
    Painter painter(dc, p);
    return painter.run();
}

int floodBarRight(int left, int right, int32_t percent) {
    // The full bar returns the exact edge, since the product with 0.01f may round to just below
    // it. Other shares are cut to whole pixels: from 10 to 210 at 25 percent the bar ends at 60.
    if (percent == 100) {
        return right;
    }
    const float share = static_cast<float>(right - left) * 0.01f * static_cast<float>(percent);
    return left + static_cast<int>(share);
}

} // namespace statusbar
