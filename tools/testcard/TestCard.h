#pragma once
// The test card: every kind of drawing the components rely on, in one picture, so a person can
// look at it and see what is wrong.

#include "platform/kernel/Handles.h"

#include <string>
#include <vector>

namespace testcard {

// The card's size at 100 %; it grows with the display scale, so nothing on it is clipped.
inline constexpr int kWidth = 860;
inline constexpr int kHeight = 640;
win::SIZE cardSize();

struct Options {
    std::string jpegPath;            // a JPEG to show; made at run time when empty
    std::vector<win::HICON> library; // icons from an icon library, if one was found
};

// Draws the whole card into the context, which must be cardSize() large.
void draw(win::HDC dc, const Options& options);

} // namespace testcard
