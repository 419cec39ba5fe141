#pragma once
// Text calls: output, measuring, metrics and formatted drawing. Text is UTF-8; lengths count
// bytes, and -1 means up to the terminating NUL where the call allows it.

#include "platform/gdi/GdiDefs.h"

namespace win {

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length);
// ETO_OPAQUE fills rect with the background colour; ETO_CLIPPED keeps the text inside rect.
// dx, when given, holds the advance of each byte of text.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT length, const int* dx);
BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int length, SIZE* size);
BOOL GetTextExtentPointA(HDC hdc, const char* text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
// Copies the selected font's face name (at most count - 1 characters and a NUL); returns the
// number of characters copied without the NUL, or the size needed (with the NUL) when face is
// null.
int GetTextFaceA(HDC hdc, int count, char* face);

// The height of the text drawn (for DT_VCENTER and DT_BOTTOM, from rect->top to the bottom of
// the text), 0 on failure. DT_CALCRECT measures into rect without drawing.
int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format);
int DrawTextExA(HDC hdc, const char* text, int length, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params);

} // namespace win
