/*
 * Keeps the front-to-back order of windows in plain handle lists, where index 0 is the front. Each
 * operation first picks the list through the window's parent field: the parent's children, or the
 * top-level list if there is no parent. Only the top-level list is split into bands, with topmost
 * windows first, and callers must unlink a window before they change its parent.
 */
#include "platform/user/ZOrder.h"

#include <algorithm>

namespace user {

namespace {

bool topmost(win::HWND hwnd) {
    const Window* w = findWindow(hwnd);
    return w && (w->exStyle & win::WS_EX_TOPMOST);
}

std::vector<win::HWND>* siblingsOf(Window& window) {
    if (!window.parent) {
        return &topLevelOrder();
    }
    Window* parent = findWindow(window.parent);
    return parent ? &parent->children : nullptr;
}

// The first position of the window's band: topmost windows start at 0, the others after the
// last topmost one.
size_t bandStart(const std::vector<win::HWND>& order, bool top) {
    if (top) {
        return 0;
    }
    // With order T1, T2, N1 the result is 2, so a normal window lands between T2 and N1. An
    // unknown handle counts as not topmost and ends the band.
    size_t i = 0;
    while (i < order.size() && topmost(order[i])) {
        ++i;
    }
    return i;
}

} // namespace

void insertWindow(Window& window) {
    std::vector<win::HWND>* order = siblingsOf(window);
    if (!order) {
        return;
    }
    size_t at = window.parent ? 0 : bandStart(*order, (window.exStyle & win::WS_EX_TOPMOST) != 0);
    order->insert(order->begin() + static_cast<std::ptrdiff_t>(at), window.handle);
}

void unlinkWindow(Window& window) {
    if (std::vector<win::HWND>* order = siblingsOf(window)) {
        std::erase(*order, window.handle);
    }
}

void bringToTop(win::HWND hwnd) {
    if (Window* w = findWindow(hwnd)) {
        // Inserting without unlinking first would list the handle twice.
        unlinkWindow(*w);
        insertWindow(*w);
    }
}

void placeWindow(Window& window, win::HWND insertAfter) {
    std::vector<win::HWND>* order = siblingsOf(window);
    if (!order) {
        return;
    }
    if (insertAfter == win::HWND_TOPMOST) {
        window.exStyle |= win::WS_EX_TOPMOST;
    } else if (insertAfter == win::HWND_NOTOPMOST) {
        window.exStyle &= ~win::WS_EX_TOPMOST;
    }
    // Once the handle is removed, a window told to go after itself is not found below and lands at
    // the front of its band.
    std::erase(*order, window.handle);
    if (insertAfter == win::HWND_BOTTOM) {
        order->push_back(window.handle);
        return;
    }
    auto after = std::find(order->begin(), order->end(), insertAfter);
    if (after != order->end()) {
        order->insert(after + 1, window.handle);
        return;
    }
    // Reached when insertAfter is not a sibling, as with the topmost and no-topmost markers, whose
    // style change above now selects the band.
    size_t at = window.parent ? 0 : bandStart(*order, (window.exStyle & win::WS_EX_TOPMOST) != 0);
    order->insert(order->begin() + static_cast<std::ptrdiff_t>(at), window.handle);
}

} // namespace user
