/*
 * Supplies the interface fonts; the caption font is built once, from the menu font's description
 * with the weight made bold.
 */
#include "platform/user/UiFonts.h"

#include "platform/gdi/Gdi.h"

namespace user {

win::HGDIOBJ menuFont() {
    return win::GetStockObject(win::DEFAULT_GUI_FONT);
}

win::HGDIOBJ captionFont() {
    static win::HGDIOBJ font = [] {
        win::LOGFONTA lf;
        win::GetObjectA(menuFont(), sizeof lf, &lf);
        lf.lfWeight = win::FW_BOLD;
        return win::CreateFontIndirectA(&lf);
    }();
    return font;
}

} // namespace user
