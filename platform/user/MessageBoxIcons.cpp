/*
 * Paints a message box picture straight onto a device context from a design 32 pixels wide, with
 * coordinates multiplied by size and divided by 32 in whole numbers. The entry point picks a shape
 * from the icon bits and lays a letter or a cross over it, so the shape has to be drawn first.
 * Each helper that creates a brush, pen or font deletes it before returning, after putting back
 * whatever had been selected.
 */
#include "platform/user/MessageBoxIcons.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/MessageBox.h"

#include <cmath>

namespace user {

namespace {

// FillRect leaves out the right and bottom edges, so the row covers left up to right - 1 and is
// empty when both are equal.
void fillRow(win::HDC hdc, int left, int right, int y, win::HGDIOBJ brush) {
    win::RECT row{left, y, right, y + 1};
    win::FillRect(hdc, &row, brush);
}

// A filled disc of the given diameter in the outline's colour around it (one pixel wide at 32
// pixels, wider with the picture).
void disc(win::HDC hdc, int x, int y, int size, win::COLORREF fill, win::COLORREF outline) {
    win::HGDIOBJ inner = win::CreateSolidBrush(fill);
    win::HGDIOBJ edge = win::CreateSolidBrush(outline);
    double r = size / 2.0;
    for (int row = 0; row < size; ++row) {
        // Measured from the middle of the pixel row, which keeps the disc symmetric: at size 32,
        // row 0 has dy = -15.5 and half = round(sqrt(256 - 240.25)) = 4, a row 8 pixels wide.
        double dy = row + 0.5 - r;
        int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
        int cx = x + size / 2;
        fillRow(hdc, cx - half, cx + half, y + row, edge);
        // The outline's colour already fills the whole row, and the inner disc is painted over it
        // with a smaller radius. At size 32 row 0 lies outside the inner radius of 15 and stays
        // all outline.
        double ri = r - std::max(1, size / 32);
        double inside = ri * ri - dy * dy;
        if (inside > 0) {
            int h = static_cast<int>(std::lround(std::sqrt(inside)));
            fillRow(hdc, cx - h, cx + h, y + row, inner);
        }
    }
    win::DeleteObject(inner);
    win::DeleteObject(edge);
}

void triangle(win::HDC hdc, int x, int y, int size, win::COLORREF fill, win::COLORREF outline) {
    win::HGDIOBJ inner = win::CreateSolidBrush(fill);
    win::HGDIOBJ edge = win::CreateSolidBrush(outline);
    // The outline is one pixel wide at 32 pixels and grows with the picture.
    const int line = std::max(1, size / 32);
    // Each side widens by one pixel every two rows. At size 32 the rows run from 2 to 30, and the
    // last has half = 15, which with the outline spans the full 32 pixels.
    for (int row = 2 * line; row < size - line; ++row) {
        int half = row / 2;
        int cx = x + size / 2;
        fillRow(hdc, cx - half - line, cx + half + line, y + row, edge);
        // The first two rows and the last stay entirely in the outline's colour, closing the tip
        // and the base; at size 32 the fill covers rows 4 to 29.
        if (row > 3 * line && row < size - 2 * line) {
            fillRow(hdc, cx - half, cx + half, y + row, inner);
        }
    }
    win::DeleteObject(inner);
    win::DeleteObject(edge);
}

// A letter centred on the picture in a bold face sized to it (22 pixels at 32), moved down by
// top (at 32 pixels; scaled with the picture).
void glyph(win::HDC hdc, int x, int y, int size, const char* text, win::COLORREF colour,
           int top = 0) {
    // A negative height asks for the height of the characters rather than of the line cell. Adding
    // 16 before dividing by 32 rounds to the nearest pixel: size 48 gives 1072 / 32, so 33.
    win::HGDIOBJ font = win::CreateFontA(-(22 * size + 16) / 32, 0, 0, 0, win::FW_BOLD, 0, 0, 0, 0,
                                         0, 0, 0, 0, "Times New Roman");
    win::HGDIOBJ old = win::SelectObject(hdc, font);
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::SetTextColor(hdc, colour);
    win::RECT r{x, y + top * size / 32, x + size, y + size};
    win::DrawTextA(hdc, text, -1, &r, win::DT_SINGLELINE | win::DT_CENTER | win::DT_VCENTER);
    // The font has to leave the device context before it is deleted.
    win::SelectObject(hdc, old);
    win::DeleteObject(font);
}

void stopSign(win::HDC hdc, int x, int y, int size) {
    disc(hdc, x, y, size, win::RGB(255, 0, 0), win::RGB(128, 0, 0));
    // A white cross three pixels thick at 32 pixels, from (10, 10) to (22, 22) and back.
    const int k = std::max(1, size / 32);
    auto at = [&](int v) { return v * size / 32; };
    win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 255, 255));
    win::HGDIOBJ old = win::SelectObject(hdc, pen);
    // Parallel lines one pixel apart make the thickness: k = 1 gives d from -1 to 1, three lines,
    // and k = 2 gives -3 to 3, seven lines.
    for (int d = -k - k / 2; d <= k + k / 2; ++d) {
        win::MoveToEx(hdc, x + at(10) + d, y + at(10), nullptr);
        win::LineTo(hdc, x + at(22) + d, y + at(22));
        // LineTo leaves out its end point, so this stroke starts at 21 and ends at 9 to cover
        // columns 10 to 21, the same ones as the other stroke.
        win::MoveToEx(hdc, x + at(21) + d, y + at(10), nullptr);
        win::LineTo(hdc, x + at(9) + d, y + at(22));
    }
    win::SelectObject(hdc, old);
    win::DeleteObject(pen);
}

} // namespace

void drawMessageBoxIcon(win::HDC hdc, int x, int y, win::UINT icon, int size) {
    // The mask lets a caller pass the whole box type: 0x0024, a question with Yes and No, becomes
    // 0x0020.
    switch (icon & win::MB_ICONMASK) {
    case win::MB_ICONHAND:
        stopSign(hdc, x, y, size);
        break;
    case win::MB_ICONQUESTION:
        disc(hdc, x, y, size, win::RGB(255, 255, 255), win::RGB(0, 0, 0));
        glyph(hdc, x, y, size, "?", win::RGB(0, 0, 255));
        break;
    case win::MB_ICONEXCLAMATION:
        triangle(hdc, x, y, size, win::RGB(255, 255, 0), win::RGB(0, 0, 0));
        glyph(hdc, x, y, size, "!", win::RGB(0, 0, 0), 3);
        break;
    case win::MB_ICONASTERISK:
        disc(hdc, x, y, size, win::RGB(255, 255, 255), win::RGB(0, 0, 0));
        glyph(hdc, x, y, size, "i", win::RGB(0, 0, 255));
        break;
    default:
        break;
    }
}

} // namespace user
