#include "platform/user/MessageBoxIcons.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/MessageBox.h"

#include <cmath>

namespace user {

namespace {

void fillRow(win::HDC hdc, int left, int right, int y, win::HGDIOBJ brush) {
    win::RECT row{left, y, right, y + 1};
    win::FillRect(hdc, &row, brush);
}

// A filled disc of the given diameter, outlined one pixel darker when outline is set.
void disc(win::HDC hdc, int x, int y, int size, win::COLORREF fill, win::COLORREF outline) {
    win::HGDIOBJ inner = win::CreateSolidBrush(fill);
    win::HGDIOBJ edge = win::CreateSolidBrush(outline);
    double r = size / 2.0;
    for (int row = 0; row < size; ++row) {
        double dy = row + 0.5 - r;
        int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
        int cx = x + size / 2;
        fillRow(hdc, cx - half, cx + half, y + row, edge);
        double ri = r - 1;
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
    for (int row = 2; row < size - 1; ++row) {
        int half = row / 2;
        int cx = x + size / 2;
        fillRow(hdc, cx - half - 1, cx + half + 1, y + row, edge);
        if (row > 3 && row < size - 2) {
            fillRow(hdc, cx - half, cx + half, y + row, inner);
        }
    }
    win::DeleteObject(inner);
    win::DeleteObject(edge);
}

void glyph(win::HDC hdc, int x, int y, const char* text, win::COLORREF colour, int top = 0) {
    win::HGDIOBJ font =
        win::CreateFontA(-22, 0, 0, 0, win::FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    win::HGDIOBJ old = win::SelectObject(hdc, font);
    win::SetBkMode(hdc, win::TRANSPARENT);
    win::SetTextColor(hdc, colour);
    win::RECT r{x, y + top, x + 32, y + 32};
    win::DrawTextA(hdc, text, -1, &r, win::DT_SINGLELINE | win::DT_CENTER | win::DT_VCENTER);
    win::SelectObject(hdc, old);
    win::DeleteObject(font);
}

void stopSign(win::HDC hdc, int x, int y) {
    disc(hdc, x, y, 32, win::RGB(255, 0, 0), win::RGB(128, 0, 0));
    win::HGDIOBJ pen = win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 255, 255));
    win::HGDIOBJ old = win::SelectObject(hdc, pen);
    for (int d = -1; d <= 1; ++d) {
        win::MoveToEx(hdc, x + 10 + d, y + 10, nullptr);
        win::LineTo(hdc, x + 22 + d, y + 22);
        win::MoveToEx(hdc, x + 21 + d, y + 10, nullptr);
        win::LineTo(hdc, x + 9 + d, y + 22);
    }
    win::SelectObject(hdc, old);
    win::DeleteObject(pen);
}

} // namespace

void drawMessageBoxIcon(win::HDC hdc, int x, int y, win::UINT icon) {
    switch (icon & win::MB_ICONMASK) {
    case win::MB_ICONHAND:
        stopSign(hdc, x, y);
        break;
    case win::MB_ICONQUESTION:
        disc(hdc, x, y, 32, win::RGB(255, 255, 255), win::RGB(0, 0, 0));
        glyph(hdc, x, y, "?", win::RGB(0, 0, 255));
        break;
    case win::MB_ICONEXCLAMATION:
        triangle(hdc, x, y, 32, win::RGB(255, 255, 0), win::RGB(0, 0, 0));
        glyph(hdc, x, y, "!", win::RGB(0, 0, 0), 3);
        break;
    case win::MB_ICONASTERISK:
        disc(hdc, x, y, 32, win::RGB(255, 255, 255), win::RGB(0, 0, 0));
        glyph(hdc, x, y, "i", win::RGB(0, 0, 255));
        break;
    default:
        break;
    }
}

} // namespace user
