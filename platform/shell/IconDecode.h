#pragma once
// Decoders for the picture of one icon entry, as stored in .ico files and in RT_ICON resources:
// either a device-independent bitmap (header, palette, colour rows, AND mask) or a PNG stream.

#include "platform/shell/ByteView.h"
#include "platform/shell/IconImage.h"

namespace win::shell {

bool isPng(const ByteView& data);

// A bitmap of 1, 4, 8, 24 or 32 bits per pixel whose height counts the colour rows and the
// mask rows together. Pixels the AND mask sets become transparent; a 32-bit picture keeps its
// own alpha unless every alpha byte is zero (older files), in which case the mask decides.
IconImage decodeIconDib(const ByteView& data);

// A PNG stream, through SDL2_image. Its header is checked here first so that no picture larger
// than kMaxIconSide on a side is ever decoded.
IconImage decodeIconPng(const ByteView& data);

// An SVG document drawn at side x side pixels, through SDL2_image (icon themes keep their
// largest pictures as drawings, which stay sharp at any size).
IconImage renderIconSvg(const ByteView& data, int side);

// Either of the above, by the data's signature.
IconImage decodeIconPicture(const ByteView& data);

} // namespace win::shell
