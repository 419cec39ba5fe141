/*
 * Gives the platform code its basic vocabulary: typed handles, integer aliases of fixed width,
 * small geometry structs, packed colours and result codes. Everything is a plain value, and the
 * handles own nothing, so copying or dropping one neither opens nor closes an object.
 */
#pragma once
// Handles of platform objects are typed 32-bit integers into handle tables: a stale or foreign
// handle fails a lookup cleanly instead of pointing at freed memory. 0 is never a valid handle.

#include <compare>
#include <cstdint>

namespace win {

// The tag only makes each alias a type of its own, so an HDC cannot be passed where an HWND is
// expected; it is never defined. Both conversions are explicit, which keeps bare integers from
// turning into handles unnoticed.
template <class Tag> struct Handle {
    uint32_t value = 0;

    constexpr Handle() = default;
    constexpr explicit Handle(uint32_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const Handle&) const = default;
};

using HWND = Handle<struct HWNDTag>;
using HDC = Handle<struct HDCTag>;
using HMENU = Handle<struct HMENUTag>;
using HICON = Handle<struct HICONTag>;
using HGDIOBJ = Handle<struct HGDIOBJTag>; // pens, brushes, fonts and bitmaps share one table
using HHOOK = Handle<struct HHOOKTag>;
using HKEY = Handle<struct HKEYTag>;
using HMODULE = Handle<struct HMODULETag>;

using COLORREF = uint32_t; // 0x00BBGGRR
using BOOL = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using WPARAM = uint32_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using HRESULT = int32_t;

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    auto operator<=>(const POINT&) const = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    auto operator<=>(const SIZE&) const = default;
};

// Comparison goes through left, top, right and bottom in that order, which suits sorted containers
// but says nothing about area.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // From left 10 to right 30 is 20, so right itself lies outside. Reversed edges give a negative
    // result.
    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    auto operator<=>(const RECT&) const = default;
};

// RGB(0x12, 0x34, 0x56) is 0x00563412: red sits in the lowest byte, the reverse of the usual web
// notation.
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) {
    return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GetGValue(COLORREF c) {
    return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(COLORREF c) {
    return static_cast<uint8_t>((c >> 16) & 0xFF);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
// The cast makes codes with the top bit set negative, here -2147467259, so a sign test tells
// failure from S_OK and S_FALSE.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
inline constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);

} // namespace win
