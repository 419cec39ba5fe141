#pragma once
// The picture the control shows on a form at design time: a small bitmap made when the control
// is created and kept until it is destroyed, copied unscaled to the top-left of the bounds.

#include "platform/kernel/Handles.h"

namespace parser {

class DesignPicture {
public:
    static constexpr int WIDTH = 24;
    static constexpr int HEIGHT = 24;

    DesignPicture();
    ~DesignPicture();
    DesignPicture(const DesignPicture&) = delete;
    DesignPicture& operator=(const DesignPicture&) = delete;

    // Copies the picture to the bounds' top-left corner, cut to the bounds' width and height.
    void draw(win::HDC dc, const win::RECT& bounds) const;
    // The picture's own colour at a pixel (0x00BBGGRR).
    static win::COLORREF pixel(int x, int y);

private:
    win::HGDIOBJ bitmap_{}; // none when the host has no drawing library loaded
};

} // namespace parser
