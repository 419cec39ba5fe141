/*
 * Keeps the process-wide registry of window classes and the calls that add, remove and describe
 * them. Both registration paths, the public one and the platform's own, fill the same table, which
 * is keyed by the lower-cased name so that every lookup ignores case. Records are shared pointers
 * because windows hold on to their class too, and unregistering is refused while a window still
 * does. The table has no lock of its own.
 */
#include "platform/user/WindowClass.h"

#include "platform/user/Window.h"
#include "platform/user/WindowProcs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace user {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 may be.
std::string foldName(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// Unregistering a class does not give its atom back; nextAtom only counts up.
struct ClassTable {
    std::map<std::string, std::shared_ptr<WindowClass>> byName;
    win::ATOM nextAtom = 0xC000;
};

ClassTable& classes() {
    static ClassTable table;
    return table;
}

// Compares record identity, not names, by walking all windows in the store.
bool classInUse(const std::shared_ptr<WindowClass>& cls) {
    for (win::HWND hwnd : allWindows()) {
        const Window* w = findWindow(hwnd);
        if (w && w->windowClass == cls) {
            return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<WindowClass> findClass(std::string_view name) {
    auto& byName = classes().byName;
    auto it = byName.find(foldName(name));
    return it == byName.end() ? nullptr : it->second;
}

// Repeating a registration is harmless: the first record stays and the later arguments are
// ignored.
void registerSystemClass(std::string_view name, win::WNDPROC proc, win::UINT style,
                         win::HGDIOBJ background) {
    if (findClass(name)) {
        return;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = std::string(name);
    cls->atom = classes().nextAtom++;
    cls->style = style;
    cls->wndProc = win::AddressOf(proc);
    cls->background = background;
    cls->system = true;
    classes().byName[foldName(name)] = std::move(cls);
}

} // namespace user

namespace win {

// Returns 0 for a missing name or procedure, extra bytes outside 0 to 4096, or a name already
// taken in any case, so "LIST" fails once "List" exists. System classes share the table, so their
// names are taken as well.
ATOM RegisterClassA(const WNDCLASSA* wndClass) {
    if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc ||
        wndClass->cbWndExtra < 0 || wndClass->cbWndExtra > 4096 ||
        user::findClass(wndClass->lpszClassName)) {
        return 0;
    }
    auto cls = std::make_shared<user::WindowClass>();
    cls->name = wndClass->lpszClassName;
    cls->atom = user::classes().nextAtom++;
    cls->style = wndClass->style;
    cls->wndProc = AddressOf(wndClass->lpfnWndProc);
    cls->windowExtra = wndClass->cbWndExtra;
    cls->icon = wndClass->hIcon;
    cls->background = wndClass->hbrBackground;
    // Read before the move below, which leaves cls empty.
    ATOM atom = cls->atom;
    user::classes().byName[user::foldName(cls->name)] = std::move(cls);
    return atom;
}

BOOL UnregisterClassA(const char* className, HMODULE) {
    if (!className) {
        return 0;
    }
    auto cls = user::findClass(className);
    if (!cls || cls->system || user::classInUse(cls)) {
        return 0;
    }
    user::classes().byName.erase(user::foldName(className));
    return 1;
}

BOOL GetClassInfoA(HMODULE, const char* className, WNDCLASSA* wndClass) {
    auto cls = className ? user::findClass(className) : nullptr;
    if (!cls || !wndClass) {
        return 0;
    }
    wndClass->style = cls->style;
    wndClass->lpfnWndProc = ProcAt(cls->wndProc);
    wndClass->cbWndExtra = cls->windowExtra;
    wndClass->hIcon = cls->icon;
    wndClass->hbrBackground = cls->background;
    // Lends the record's own string, so the pointer holds only as long as the class record does.
    wndClass->lpszClassName = cls->name.c_str();
    return 1;
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount) {
    const user::Window* w = user::findWindow(hwnd);
    if (!w || !buffer || maxCount <= 0) {
        return 0;
    }
    const std::string& name = w->windowClass->name;
    // One byte is kept for the terminator: "Button" with maxCount 4 gives n = 3, stores "But" and
    // returns 3.
    size_t n = std::min(name.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace win
