#include "menus/hook/FormHook.h"

#include "menus/draw/DrawItem.h"
#include "menus/draw/MeasureItem.h"
#include "menus/hook/HotTracking.h"
#include "menus/hook/MenuMessages.h"
#include "platform/kernel/Module.h"
#include "platform/user/User.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace menus {

// The way a message of the hooked form goes on. It belongs to the installed handler, not to
// the hook: an event handler may end the control (and its FormHook) while the message is still
// being handled, and the message must still reach the procedures below.
struct FormHook::Route {
    FormHook* hook = nullptr;                        // null once the hook is gone
    const kit::WindowSubclass::Next* next = nullptr; // the message in flight, innermost
};

FormHook::FormHook(MenuHost& host) : host_(host), route_(std::make_shared<Route>()) {
    route_->hook = this;
}

FormHook::~FormHook() {
    route_->hook = nullptr;
    subclass_.remove();
}

bool FormHook::hook(win::HWND form) {
    unhook();
    std::shared_ptr<Route> route = route_;
    const bool installed =
        subclass_.install(form, [route](win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                        win::LPARAM lParam, const kit::WindowSubclass::Next& next) {
            if (!route->hook) {
                return next(msg, wParam, lParam);
            }
            const kit::WindowSubclass::Next* outer = route->next;
            route->next = &next;
            win::LRESULT retVal = 0;
            win::LRESULT result = route->hook->windowProc(hwnd, msg, wParam, lParam, retVal);
            route->next = outer;
            return msg == win::WM_MENUCHAR ? retVal : result;
        });
    if (!installed) {
        return false;
    }
    host_.state().formWindow = form;
    host_.state().hooked = true;
    // The bar's owner-drawn entries were laid out while nobody answered their measure requests
    // (the capture converts them before the hook is in place): lay the bar out again now.
    win::DrawMenuBar(form);
    return true;
}

void FormHook::unhook() {
    if (subclass_.installed()) {
        subclass_.remove();
    }
    host_.state().hooked = false;
}

bool FormHook::hooked() const {
    return subclass_.installed();
}

win::LRESULT FormHook::windowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                  win::LPARAM lParam, win::LRESULT& retVal) {
    // Held for the whole message: a handler of an event raised below may end this object.
    const std::shared_ptr<Route> route = route_;
    switch (msg) {
    case win::WM_INITMENUPOPUP:
        onInitMenuPopup(host_, wParam);
        break;
    case win::WM_DESTROY:
    case win::WM_NCDESTROY:
    case win::WM_CLOSE:
        unhook();
        break;
    case win::WM_DRAWITEM:
        if (const auto* dis = win::LParamTo<win::DRAWITEMSTRUCT>(lParam);
            dis && dis->CtlType == win::ODT_MENU) {
            drawMenuItem(host_, win::DRAWITEMSTRUCT(*dis));
        }
        break;
    case win::WM_MEASUREITEM:
        if (auto* mis = win::LParamTo<win::MEASUREITEMSTRUCT>(lParam);
            mis && measureMenuItem(host_, *mis)) {
            wParam = 1;
        }
        break;
    case win::WM_NCHITTEST:
        trackMenuBar(host_, hwnd, lParam);
        break;
    case win::WM_TIMER:
        endHotTracking(host_, hwnd);
        break;
    case win::WM_COMMAND:
        if (lParam == 0) {
            onCommand(host_, wParam);
        }
        break;
    case win::WM_SYSCOMMAND:
        onCommand(host_, wParam);
        break;
    case win::WM_MENUSELECT:
        onMenuSelect(host_, lParam);
        break;
    case win::WM_MENUCHAR:
        if (onMenuChar(host_, hwnd, wParam, lParam, retVal)) {
            return retVal;
        }
        break;
    default:
        break;
    }
    return route->next ? (*route->next)(msg, wParam, lParam) : 0;
}

bool FormHook::isThisVB() {
    std::array<char, 261> buffer{};
    const win::DWORD n =
        win::GetModuleFileNameA(win::GetModuleHandleA(nullptr), buffer.data(), buffer.size());
    if (n == 0) {
        return false;
    }
    std::string path(buffer.data());
    const size_t cut = path.find_last_of("\\:");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* designer : {"vb.exe", "vb32.exe", "vb5.exe", "vb5cce.exe"}) {
        if (name == designer) {
            return true;
        }
    }
    return false;
}

} // namespace menus
