/*
 * Paints a holder's visible windowless children through the holder's own device context, giving
 * each an origin of 0,0 and a clip at its bounds, then restoring the context for the next.
 */
#include "forms/controls/Containment.h"

#include "forms/runtime/Form.h"
#include "platform/gdi/Gdi.h"

namespace forms::controls {

void paintWindowlessChildren(win::HDC dc, IntrinsicControl& holder) {
    if (holder.form() == nullptr) {
        return;
    }
    for (const auto& c : holder.form()->intrinsics()) {
        if (!c->windowless() || !c->visible() || c->containerControl() != &holder) {
            continue;
        }
        win::RECT r = c->pixelBounds();
        int saved = win::SaveDC(dc);
        // Clipped before the origin moves, because r is in the holder's coordinates.
        win::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        win::SetViewportOrgEx(dc, r.left, r.top, nullptr);
        c->paint(dc, {0, 0, r.right - r.left, r.bottom - r.top});
        win::RestoreDC(dc, saved);
    }
}

} // namespace forms::controls
