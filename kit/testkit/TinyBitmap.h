#pragma once
// A memory context with a small bitmap selected, for pixel probes: draw into it through its dc,
// then read single pixels or whole rows against a colour legend.

#include "platform/gdi/Gdi.h"

#include <string>
#include <vector>

namespace testkit {

class TinyBitmap {
public:
    TinyBitmap(int width, int height, win::COLORREF fill = win::RGB(255, 255, 255))
        : width_(width), height_(height) {
        dc = win::CreateCompatibleDC(win::HDC{});
        bitmap = win::CreateBitmap(width, height, 1, 32, nullptr);
        previous_ = win::SelectObject(dc, bitmap);
        clear(fill);
    }
    ~TinyBitmap() {
        win::SelectObject(dc, previous_);
        win::DeleteObject(bitmap);
        win::DeleteDC(dc);
    }
    TinyBitmap(const TinyBitmap&) = delete;
    TinyBitmap& operator=(const TinyBitmap&) = delete;

    void clear(win::COLORREF colour) {
        win::HGDIOBJ brush = win::CreateSolidBrush(colour);
        win::RECT all{0, 0, width_, height_};
        win::FillRect(dc, &all, brush);
        win::DeleteObject(brush);
    }
    win::COLORREF at(int x, int y) const { return win::GetPixel(dc, x, y); }
    int width() const { return width_; }
    int height() const { return height_; }

    // A row as characters, one per pixel, by a colour legend (the first matching colour wins);
    // '?' for colours not in it.
    std::string row(int y, const std::string& legend,
                    const std::vector<win::COLORREF>& colours) const {
        std::string out;
        for (int x = 0; x < width_; ++x) {
            char c = '?';
            for (size_t i = colours.size(); i-- > 0;) {
                if (at(x, y) == colours[i]) {
                    c = legend[i];
                }
            }
            out.push_back(c);
        }
        return out;
    }

    win::HDC dc;
    win::HGDIOBJ bitmap;

private:
    int width_;
    int height_;
    win::HGDIOBJ previous_;
};

} // namespace testkit
