/*
 * Paints a card that exercises the drawing layer: edges, lines, fonts, formatted text, icons, a
 * JPEG picture and the system colours. draw fills the background, sets the text colour and
 * transparent mode, then gives each section its own origin. Sections share one device context and
 * rely on those settings, so drawFaces and drawFormatted put them back after changing them. Layout
 * positions pass through px, and fonts are held by ScopedFont for the length of a block.
 */
#include "tools/testcard/TestCard.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/Picture.h"
#include "platform/kernel/RuntimeError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace testcard {

namespace {

using namespace win;

// Layout coordinates are written for 100 % and scaled to the display.
int px(double v) {
    // Rounds to the nearest pixel, halves away from zero, so offsets to either side of a centre
    // stay symmetrical: at a scale of 1.5, 55 gives 83 and -55 gives -83.
    return static_cast<int>(std::lround(v * displayScale()));
}

// A font for the length of a scope, selected into the context.
class ScopedFont {
public:
    ScopedFont(HDC dc, const char* face, int points, int weight = FW_NORMAL, bool italic = false,
               bool underline = false)
        : dc_(dc) {
        LOGFONTA lf;
        // A negative height asks for the character height, which is what a point size means; a
        // positive one would include the internal leading.
        lf.lfHeight = -pointsToPixels(points);
        lf.lfWeight = weight;
        lf.lfItalic = italic;
        lf.lfUnderline = underline;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        font_ = CreateFontIndirectA(&lf);
        previous_ = SelectObject(dc, font_);
    }
    ~ScopedFont() {
        // The earlier font goes back first, because a font must not be deleted while it is
        // selected. Objects nested on one context must therefore end in reverse order, as block
        // scope ensures.
        SelectObject(dc_, previous_);
        DeleteObject(font_);
    }
    // A copy would restore and delete the same font a second time.
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    HDC dc_;
    // font_ is owned and deleted here; previous_ is only borrowed from the context.
    HGDIOBJ font_, previous_;
};

// DT_NOPREFIX draws an "&" in the text as it is. The box is 14 units high, and y is its top edge.
void label(HDC dc, int x, int y, int w, const char* text, UINT align = DT_CENTER) {
    RECT r{x, y, x + w, y + px(14)};
    DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_NOPREFIX | align);
}

void heading(HDC dc, int x, int y, const char* text) {
    ScopedFont font(dc, "Arial", 10, FW_BOLD);
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void drawEdges(HDC dc, int x0, int y0) {
    heading(dc, x0, y0, "DrawEdge");
    struct Edge {
        UINT edge;
        UINT flags;
        const char* name;
    };
    const std::array edges{
        Edge{EDGE_RAISED, 0, "raised"},         Edge{EDGE_SUNKEN, 0, "sunken"},
        Edge{EDGE_ETCHED, 0, "etched"},         Edge{EDGE_BUMP, 0, "bump"},
        Edge{BDR_RAISEDOUTER, 0, "raised out"}, Edge{BDR_SUNKENOUTER, 0, "sunken out"},
        Edge{BDR_RAISEDINNER, 0, "raised in"},  Edge{BDR_SUNKENINNER, 0, "sunken in"},
        Edge{EDGE_RAISED, BF_SOFT, "soft"},     Edge{EDGE_SUNKEN, BF_FLAT, "flat"},
        Edge{EDGE_RAISED, BF_MONO, "mono"},     Edge{EDGE_RAISED, 0, "top-left"},
    };
    ScopedFont font(dc, "MS Sans Serif", 8);
    for (size_t i = 0; i < edges.size(); ++i) {
        // Six cells to a row, 66 units apart, with rows 62 apart: entry 7 falls in column 1 of row
        // 1, at 66 across and 82 down.
        int x = x0 + px(static_cast<int>(i % 6) * 66);
        int y = y0 + px(20 + static_cast<int>(i / 6) * 62);
        RECT r{x, y, x + px(58), y + px(40)};
        // Entry 11, "top-left", is picked by its position, so an entry inserted before it means
        // changing this number too.
        UINT sides = i == 11 ? BF_TOPLEFT : BF_RECT;
        DrawEdge(dc, &r, edges[i].edge, sides | edges[i].flags | BF_MIDDLE);
        // The label is 66 wide and starts 4 to the left of the 58-wide box, which centres it
        // beneath.
        label(dc, x - px(4), y + px(42), px(66), edges[i].name);
    }
}

void drawLines(HDC dc, int x0, int y0) {
    heading(dc, x0, y0, "Lines and boxes");
    int cx = x0 + px(60), cy = y0 + px(80);
    HGDIOBJ pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    // Draws 24 spokes, one every 15 degrees. LineTo moves the current position to its end point,
    // so each spoke first returns to the centre.
    for (int a = 0; a < 360; a += 15) {
        double r = a * 3.14159265358979 / 180;
        MoveToEx(dc, cx, cy, nullptr);
        LineTo(dc, cx + px(55 * std::cos(r)), cy + px(55 * std::sin(r)));
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    const std::array styles{PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    // In opaque mode the gaps of the dashed and dotted lines would be filled with the background
    // colour.
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < styles.size(); ++i) {
        // The pen stays one pixel wide at any scale, since GDI's dashed and dotted styles need a
        // width of 1.
        HGDIOBJ p = CreatePen(styles[i], 1, RGB(0, 0, 0));
        old = SelectObject(dc, p);
        int y = y0 + px(26 + static_cast<int>(i) * 10);
        MoveToEx(dc, x0 + px(130), y, nullptr);
        LineTo(dc, x0 + px(250), y);
        SelectObject(dc, old);
        DeleteObject(p);
    }
    for (int w = 1; w <= 3; ++w) {
        // PS_INSIDEFRAME keeps a thicker pen within the rectangle, so the three boxes have the
        // same outer size.
        HGDIOBJ p = CreatePen(PS_INSIDEFRAME, w, RGB(128, 0, 0));
        HGDIOBJ b = CreateSolidBrush(RGB(255, 255, 192));
        HGDIOBJ op = SelectObject(dc, p);
        HGDIOBJ ob = SelectObject(dc, b);
        int x = x0 + px(130 + (w - 1) * 42);
        Rectangle(dc, x, y0 + px(84), x + px(36), y0 + px(124));
        // Both old objects go back before the pen and brush are deleted; a selected object must
        // not be deleted.
        SelectObject(dc, op);
        SelectObject(dc, ob);
        DeleteObject(p);
        DeleteObject(b);
    }
}

void drawFaces(HDC dc, int x0, int y0) {
    heading(dc, x0, y0, "Faces and sizes");
    SetBkMode(dc, TRANSPARENT);
    const std::array faces{"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "System"};
    const std::array sizes{8, 10, 12, 16};
    int y = y0 + px(20);
    for (const char* face : faces) {
        int x = x0;
        for (int pt : sizes) {
            ScopedFont font(dc, face, pt);
            // Seven characters keep the samples short: "Times New Roman" at 12 points reads "Times
            // N 12". A shorter name such as "Arial" is used whole.
            std::string text = std::string(face).substr(0, 7) + " " + std::to_string(pt);
            TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
            SIZE ext{};
            // Measured while the sample's font is still selected, so the next sample starts 10
            // units past the real end of this one, whatever the face or size.
            GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
            x += ext.cx + px(10);
        }
        y += px(24);
    }
    ScopedFont bold(dc, "Arial", 11, FW_BOLD);
    TextOutA(dc, x0, y, "Bold", 4);
    {
        // The inner block ends the italic font before the underlined one is made. That one then
        // saves the bold font as its previous, and the two unwind in order when the function
        // returns.
        ScopedFont italic(dc, "Times New Roman", 12, FW_NORMAL, true);
        TextOutA(dc, x0 + px(50), y, "Italic", 6);
    }
    ScopedFont under(dc, "Arial", 11, FW_NORMAL, false, true);
    TextOutA(dc, x0 + px(110), y, "Underlined", 10);
    // Shows text that paints its own background. The text colour and transparent mode are put back
    // afterwards because the later sections count on them.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutA(dc, x0 + px(210), y, " Opaque background ", 19);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
}

void drawFormatted(HDC dc, int x0, int y0) {
    heading(dc, x0, y0, "DrawTextExA");
    ScopedFont font(dc, "MS Sans Serif", 8);
    struct Box {
        const char* text;
        UINT format;
        const char* name;
    };
    // These texts are drawn without DT_NOPREFIX, so "&File" underlines its F and "&&Literal" shows
    // a single "&".
    const std::array boxes{
        Box{"&File   E&dit   &View   &&Literal", DT_LEFT, "mnemonics"},
        Box{"A caption much too long for its box", DT_END_ELLIPSIS, "end ellipsis"},
        Box{"C:\\Program Files\\Formwork\\Demo\\Plumet32.ocx", DT_PATH_ELLIPSIS, "path ellipsis"},
        Box{"Centred", DT_CENTER, "centre"},
        Box{"Right", DT_RIGHT, "right"},
        Box{"Clipped text that runs past the edge", 0, "clipped"},
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Two boxes to a row, 200 units apart, with rows 40 apart: box 3 is at 200 across and 60
        // down.
        int x = x0 + px(static_cast<int>(i % 2) * 200);
        int y = y0 + px(20 + static_cast<int>(i / 2) * 40);
        RECT r{x, y, x + px(180), y + px(22)};
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        RECT frame = r;
        // BF_ADJUST shrinks the frame to the area inside the edge, so the text is aligned and
        // clipped there and does not run over the border.
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DRAWTEXTPARAMS params;
        params.iLeftMargin = px(2);
        params.iRightMargin = px(2);
        DrawTextExA(dc, boxes[i].text, -1, &frame, DT_SINGLELINE | DT_VCENTER | boxes[i].format,
                    &params);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        label(dc, x, y + px(23), px(180), boxes[i].name, DT_LEFT);
    }
}

// A round icon with soft edges, made in code.
HICON roundIcon(int size, uint32_t rgb) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    // For size 16 the centre is 7.5, midway between the two middle pixels, and the radius is 7.5.
    double c = (size - 1) / 2.0, radius = size / 2.0 - 0.5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            // Coverage falls from 1 to 0 across one pixel at the rim: with radius 7.5, a distance
            // of 7 gives 1, 7.5 gives 0.5 and 8 gives 0.
            double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            // Darkens towards the bottom right: at size 16 the factor runs from 1.0 in the first
            // pixel to 0.625 in the last.
            double shade = 1.0 - 0.4 * (x + y) / (2.0 * size);
            uint32_t r = static_cast<uint32_t>(((rgb >> 16) & 0xFF) * shade);
            uint32_t g = static_cast<uint32_t>(((rgb >> 8) & 0xFF) * shade);
            uint32_t b = static_cast<uint32_t>((rgb & 0xFF) * shade);
            uint32_t a = static_cast<uint32_t>(std::lround(cover * 255));
            // Alpha takes the top byte. The colour is not multiplied by the coverage, so rim
            // pixels keep their full colour and differ only in alpha.
            pixels[static_cast<size_t>(y) * size + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return CreateIconFromRGBA(size, size, pixels.data());
}

void drawIconRow(HDC dc, int x, int y, HICON icon) {
    int w = 0, h = 0;
    GetIconSize(icon, &w, &h);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
    DrawIconEx(dc, x, y, icon, 0, 0, 0, HGDIOBJ{}, DI_NORMAL);
    DrawStateA(dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, x + w + px(8), y, 0, 0,
               DST_ICON | DSS_DISABLED);
    // Starts after two icon widths and two gaps of 8: for a 32-pixel icon at 100 % the three begin
    // at 0, 40 and 80, and the doubled one ends at 144.
    DrawIconEx(dc, x + 2 * w + px(16), y, icon, w * 2, h * 2, 0, HGDIOBJ{}, DI_NORMAL);
}

void drawIcons(HDC dc, int x0, int y0, const Options& options) {
    heading(dc, x0, y0, "Icons: normal, disabled, doubled");
    // roundIcon takes red in the high byte, the reverse of a COLORREF, so 0xD02020 is red and
    // 0x2050D0 is blue.
    HICON small = roundIcon(smallIconSize(), 0xD02020);
    HICON large = roundIcon(largeIconSize(), 0x2050D0);
    drawIconRow(dc, x0, y0 + px(22), small);
    drawIconRow(dc, x0 + px(160), y0 + px(22), large);
    // Only the two icons made here are destroyed; those in options.library remain the caller's.
    DestroyIcon(small);
    DestroyIcon(large);
    int x = x0;
    for (HICON icon : options.library) {
        DrawIconEx(dc, x, y0 + px(96), icon, largeIconSize(), largeIconSize(), 0, HGDIOBJ{},
                   DI_NORMAL);
        DrawStateA(dc, HGDIOBJ{}, nullptr, static_cast<LPARAM>(icon.value), 0, x, y0 + px(132), 0,
                   0, DST_ICON | DSS_DISABLED);
        x += px(38);
    }
    ScopedFont font(dc, "MS Sans Serif", 8);
    label(dc, x0, y0 + px(168), px(360),
          options.library.empty() ? "(no icon library found)" : "icon library: normal, disabled",
          DT_LEFT);
}

// Writes a generated picture to a temporary file and returns its path, or an empty string if
// saving fails. drawPicture removes the file.
std::string makeJpeg() {
    gdi::Pixmap image(160, 100);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Dividing by the last column and row, 159 and 99, makes the ramps reach 255 at the
            // far edges; a new image size needs new divisors.
            uint32_t r = static_cast<uint32_t>(x * 255 / 159);
            uint32_t g = static_cast<uint32_t>(y * 255 / 99);
            uint32_t b = ((x / 20 + y / 20) % 2) ? 200u : 60u;
            image.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    // The process identifier keeps two runs at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() /
                ("formwork-testcard-" + std::to_string(getpid()) + ".jpg");
    return gdi::saveJpeg(image, path.string(), 90) ? path.string() : std::string();
}

void drawPicture(HDC dc, int x0, int y0, const Options& options) {
    heading(dc, x0, y0, "JPEG picture, stretched");
    std::string path = options.jpegPath.empty() ? makeJpeg() : options.jpegPath;
    try {
        gdi::Picture picture = gdi::Picture::load(path);
        int w = px(picture.width()), h = px(picture.height());
        picture.render(dc, x0, y0 + px(20), w, h);
        SetStretchBltMode(dc, COLORONCOLOR);
        picture.render(dc, x0 + w + px(10), y0 + px(20), w / 2, h / 2);
        // For the generated picture at 100 %, the half-size copy spans 20 to 70 down and this one
        // 75 to 100, both beside the full-size one that ends at 120.
        picture.render(dc, x0 + w + px(10), y0 + px(75), w / 4, h / 4);
        std::string size = std::to_string(picture.width()) + " x " +
                           std::to_string(picture.height()) + " px, " +
                           std::to_string(picture.himetricWidth()) + " x " +
                           std::to_string(picture.himetricHeight()) + " HIMETRIC";
        ScopedFont font(dc, "MS Sans Serif", 8);
        label(dc, x0, y0 + px(124), px(300), size.c_str(), DT_LEFT);
    } catch (const RuntimeError& e) {
        // A failed load puts its message where the picture would be, and the rest of the card is
        // still drawn.
        label(dc, x0, y0 + px(20), px(300), e.description().c_str(), DT_LEFT);
    }
    // Reached after a failed load as well, so the temporary file does not stay behind. A file
    // named by the caller is never removed.
    if (options.jpegPath.empty() && !path.empty()) {
        std::filesystem::remove(path);
    }
}

void drawColours(HDC dc, int x0, int y0) {
    heading(dc, x0, y0, "System colours 0-30");
    for (int i = 0; i < kSysColorCount; ++i) {
        // Each position is scaled as a whole instead of adding up scaled steps, so rounding errors
        // do not build up along the row.
        RECT r{x0 + px(i * 26), y0 + px(20), x0 + px(i * 26 + 22), y0 + px(40)};
        FillRect(dc, &r, GetSysColorBrush(i));
        FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
    }
}

} // namespace

SIZE cardSize() {
    return {px(kWidth), px(kHeight)};
}

// The background must come first, since it covers the whole card. The title's font has its own
// block, so it is released before the sections start.
void draw(HDC dc, const Options& options) {
    SIZE size = cardSize();
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_3DFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    {
        ScopedFont title(dc, "Arial", 16, FW_BOLD);
        TextOutA(dc, px(12), px(8), "Formwork drawing test card", 26);
    }
    drawEdges(dc, px(12), px(40));
    drawLines(dc, px(440), px(40));
    drawFaces(dc, px(12), px(190));
    drawFormatted(dc, px(440), px(190));
    drawIcons(dc, px(12), px(380), options);
    drawPicture(dc, px(440), px(380), options);
    drawColours(dc, px(12), px(580));
}

} // namespace testcard
