/*
 * Keeps drawing objects behind handles in one table that is built on first use. The table starts
 * with permanent stock objects, system colour brushes and a default bitmap; objects made later
 * join it through addObject. System brushes and stock fonts store an index or a point size instead
 * of a final colour or height, so these are worked out when asked for.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/Font.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/Screen.h"
#include "platform/gdi/SysColor.h"

#include <array>
#include <cmath>
#include <cstring>

namespace gdi {

namespace {

// One more than the highest stock number, DC_PEN at 19.
constexpr int kStockCount = 20;

struct ObjectTable {
    HandleTable<GdiObject> table{1};
    // Slots the constructor does not fill keep the empty handle, the same answer stockObject gives
    // for an index out of range.
    std::array<win::HGDIOBJ, kStockCount> stock{};
    std::array<win::HGDIOBJ, win::kSysColorCount> sysBrushes{};
    win::HGDIOBJ defaultBitmap;

    ObjectTable();
    win::HGDIOBJ addPermanent(ObjectData data) {
        return win::HGDIOBJ{
            table.add(std::make_shared<GdiObject>(GdiObject{std::move(data), true}))};
    }
    void addStockFont(int index, const char* face, double points, int weight);
};

FontObject stockFont(const char* face, double points, int weight) {
    FontObject f;
    // Copies at most 31 bytes; the zeroed array supplies the terminator.
    std::strncpy(f.logFont.lfFaceName, face, win::LF_FACESIZE - 1);
    f.logFont.lfWeight = weight;
    f.stockPoints = points;
    return f;
}

void ObjectTable::addStockFont(int index, const char* face, double points, int weight) {
    stock[static_cast<size_t>(index)] = addPermanent(stockFont(face, points, weight));
}

// Must work on its own members: calling objects() or addObject from here would re-enter the static
// that is still being built.
ObjectTable::ObjectTable() {
    using namespace win;
    stock[WHITE_BRUSH] = addPermanent(Brush{BS_SOLID, RGB(255, 255, 255)});
    stock[LTGRAY_BRUSH] = addPermanent(Brush{BS_SOLID, RGB(192, 192, 192)});
    stock[GRAY_BRUSH] = addPermanent(Brush{BS_SOLID, RGB(128, 128, 128)});
    stock[DKGRAY_BRUSH] = addPermanent(Brush{BS_SOLID, RGB(64, 64, 64)});
    stock[BLACK_BRUSH] = addPermanent(Brush{BS_SOLID, RGB(0, 0, 0)});
    stock[NULL_BRUSH] = addPermanent(Brush{BS_NULL, 0});
    stock[WHITE_PEN] = addPermanent(Pen{PS_SOLID, 1, RGB(255, 255, 255)});
    stock[BLACK_PEN] = addPermanent(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
    stock[NULL_PEN] = addPermanent(Pen{PS_NULL, 1, 0});
    // Positive points give a cell height, negative a character height, as lfHeight does.
    addStockFont(SYSTEM_FONT, "System", 12, FW_BOLD);
    addStockFont(DEVICE_DEFAULT_FONT, "System", 12, FW_BOLD);
    addStockFont(DEFAULT_GUI_FONT, "MS Shell Dlg", -8, FW_NORMAL);
    addStockFont(ANSI_VAR_FONT, "MS Sans Serif", -8, FW_NORMAL);
    addStockFont(ANSI_FIXED_FONT, "Courier New", -10, FW_NORMAL);
    addStockFont(OEM_FIXED_FONT, "Courier New", -10, FW_NORMAL);
    addStockFont(SYSTEM_FIXED_FONT, "Courier New", -10, FW_NORMAL);
    for (int i = 0; i < kSysColorCount; ++i) {
        // The colour 0 is never read, because an index of 0 or more makes colour() ask for the
        // system colour.
        sysBrushes[static_cast<size_t>(i)] = addPermanent(Brush{BS_SOLID, 0, i});
    }
    defaultBitmap = addPermanent(Bitmap{std::make_shared<Pixmap>(1, 1), 1, 1});
}

ObjectTable& objects() {
    static ObjectTable t;
    return t;
}

} // namespace

win::COLORREF Brush::colour() const {
    return sysColorIndex >= 0 ? win::GetSysColor(sysColorIndex) : color;
}

win::LOGFONTA FontObject::effective() const {
    // Works on a copy, so the stored record keeps its height and the points are converted anew on
    // the next call.
    win::LOGFONTA lf = logFont;
    if (stockPoints != 0) {
        int pixels = win::pointsToPixels(std::fabs(stockPoints));
        // The sign is put back after converting the magnitude: 12 points become a cell height, -8
        // an em height. Zero points mean an ordinary font, whose lfHeight stands.
        lf.lfHeight = stockPoints > 0 ? pixels : -pixels;
    }
    return lf;
}

std::shared_ptr<Font> FontObject::font() const {
    // Font::resolve does the caching, so font objects with equal requests share one Font.
    return Font::resolve(effective());
}

std::shared_ptr<GdiObject> lookupObject(win::HGDIOBJ handle) {
    return objects().table.get(handle.value);
}

win::HGDIOBJ addObject(ObjectData data) {
    return win::HGDIOBJ{
        objects().table.add(std::make_shared<GdiObject>(GdiObject{std::move(data)}))};
}

bool removeObject(win::HGDIOBJ handle) {
    return objects().table.remove(handle.value);
}

size_t liveObjectCount() {
    return objects().table.size();
}

win::HGDIOBJ stockObject(int index) {
    if (index < 0 || index >= kStockCount) {
        return {};
    }
    return objects().stock[static_cast<size_t>(index)];
}

win::HGDIOBJ sysColorBrush(int index) {
    if (index < 0 || index >= win::kSysColorCount) {
        return {};
    }
    return objects().sysBrushes[static_cast<size_t>(index)];
}

win::HGDIOBJ defaultBitmap() {
    return objects().defaultBitmap;
}

bool brushColour(win::HGDIOBJ brush, win::COLORREF* colour) {
    // A small handle value stands for a system colour index plus one, so 6 means index 5. The
    // offset keeps index 0 apart from a null handle, and the test comes before the table lookup.
    if (brush.value >= 1 && brush.value <= static_cast<uint32_t>(win::kSysColorCount)) {
        *colour = win::GetSysColor(static_cast<int>(brush.value) - 1);
        return true;
    }
    const Brush* b = objectAs<Brush>(lookupObject(brush));
    if (!b || b->hollow()) {
        // Here *colour is left untouched, so callers must check the result before reading it.
        return false;
    }
    *colour = b->colour();
    return true;
}

std::shared_ptr<Pixmap> bitmapPixels(win::HGDIOBJ bitmap) {
    const Bitmap* b = objectAs<Bitmap>(lookupObject(bitmap));
    // The caller shares ownership, so the pixels outlive removal of the bitmap's handle.
    return b ? b->pixels : nullptr;
}

win::HGDIOBJ createBitmapFromPixmap(std::shared_ptr<Pixmap> pixels) {
    // Refused before anything is added, so an empty handle means no table entry was made.
    if (!pixels || pixels->empty()) {
        return {};
    }
    return addObject(Bitmap{std::move(pixels), 32, 1});
}

} // namespace gdi
