/*
 * Holds every window in a handle table, with two lists beside it: handles in creation order and
 * the order of top-level windows. Adding fills only the table and the first list; callers maintain
 * the second through the reference from topLevelOrder, while removal clears all three. The
 * coordinate helpers climb the parent links through the same table.
 */
#include "platform/gdi/HandleTable.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace user {

namespace {

constexpr uint32_t kWindowTableTag = 5;

struct Store {
    gdi::HandleTable<Window> table{kWindowTableTag};
    std::vector<win::HWND> created;
    std::vector<win::HWND> topLevels;
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

// The bare pointer owns nothing: look it up again after sending a message, or use windowRef to
// keep the window alive.
Window* findWindow(win::HWND hwnd) {
    return store().table.peek(hwnd.value);
}

std::shared_ptr<Window> windowRef(win::HWND hwnd) {
    return store().table.get(hwnd.value);
}

win::HWND addWindow(std::shared_ptr<Window> window) {
    Window* raw = window.get();
    win::HWND hwnd{store().table.add(std::move(window))};
    if (hwnd) {
        raw->handle = hwnd;
        store().created.push_back(hwnd);
    }
    return hwnd;
}

void removeWindow(win::HWND hwnd) {
    Store& s = store();
    s.table.remove(hwnd.value);
    std::erase(s.created, hwnd);
    std::erase(s.topLevels, hwnd);
}

std::vector<win::HWND>& topLevelOrder() {
    return store().topLevels;
}

// Returns a copy, so callers may destroy windows while looping over it.
std::vector<win::HWND> allWindows() {
    return store().created;
}

size_t liveWindowCount() {
    return store().table.size();
}

Window* topLevelOf(Window* window) {
    while (window && window->parent) {
        window = findWindow(window->parent);
    }
    return window;
}

// Adds up the client offsets of all ancestors: a parent client at (10,30) inside a top-level
// client at (100,80) gives (110,110). A top-level window has none to add.
win::POINT parentClientOrigin(const Window& window) {
    win::POINT origin;
    const Window* parent = findWindow(window.parent);
    while (parent) {
        origin.x += parent->client.left;
        origin.y += parent->client.top;
        parent = findWindow(parent->parent);
    }
    return origin;
}

win::RECT screenRect(const Window& window) {
    win::POINT o = parentClientOrigin(window);
    return {window.rect.left + o.x, window.rect.top + o.y, window.rect.right + o.x,
            window.rect.bottom + o.y};
}

win::RECT screenClientRect(const Window& window) {
    win::POINT o = parentClientOrigin(window);
    return {window.client.left + o.x, window.client.top + o.y, window.client.right + o.x,
            window.client.bottom + o.y};
}

} // namespace user
