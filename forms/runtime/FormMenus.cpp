// A form's menus on the platform's menu calls. The whole bar is rebuilt after a change of its
// structure or texts: menus are short and change rarely, and rebuilding keeps command
// identifiers and popups in step with the items without bookkeeping per change. A command's
// check mark and enabled state change in place: programs flip them all the time, and a
// component that owner-draws the form's menus (it converted the entries) must keep its entries.

#include "forms/runtime/Form.h"
#include "forms/runtime/MenuItem.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

namespace forms {

void Form::addMenu(std::shared_ptr<MenuItem> menu) {
    menus_.push_back(std::move(menu));
    connectMenu(menus_.back());
    rebuildMenuBar();
}

void Form::connectMenu(const std::shared_ptr<MenuItem>& menu) {
    connectEvents(menu, menu->name(), menu->index());
    for (const auto& child : menu->children()) {
        connectMenu(child);
    }
}

namespace {

MenuItem* findMenu(const std::vector<std::shared_ptr<MenuItem>>& items, std::string_view name,
                   int32_t index) {
    for (const auto& m : items) {
        if (container::equalsNoCase(m->name(), name) && m->index() == index) {
            return m.get();
        }
        if (MenuItem* found = findMenu(m->children(), name, index)) {
            return found;
        }
    }
    return nullptr;
}

MenuItem* findCommand(const std::vector<std::shared_ptr<MenuItem>>& items, win::UINT id) {
    for (const auto& m : items) {
        if (m->commandId() == id) {
            return m.get();
        }
        if (MenuItem* found = findCommand(m->children(), id)) {
            return found;
        }
    }
    return nullptr;
}

win::UINT stateFlags(const MenuItem& m) {
    if (m.isSeparator()) {
        return win::MF_SEPARATOR;
    }
    return win::MF_STRING | (m.checked() ? win::MF_CHECKED : 0) |
           (m.enabled() ? 0 : win::MF_GRAYED);
}

} // namespace

MenuItem* Form::menu(std::string_view name, int32_t index) const {
    return findMenu(menus_, name, index);
}

MenuItem* Form::menuByCommand(win::UINT id) const {
    return id == 0 ? nullptr : findCommand(menus_, id);
}

namespace {

// A hidden item and its children have no command while hidden (numbers go to shown items).
void forgetCommands(MenuItem& menu) {
    menu.setCommandId(0);
    for (const auto& child : menu.children()) {
        forgetCommands(*child);
    }
}

} // namespace

win::HMENU Form::buildPopup(MenuItem& menu) {
    win::HMENU popup = win::CreatePopupMenu();
    menu.setPopup(popup);
    menu.setCommandId(0);
    for (const auto& child : menu.children()) {
        child->setForm(this);
        if (!child->visible()) {
            forgetCommands(*child);
            continue;
        }
        if (!child->children().empty()) {
            win::HMENU sub = buildPopup(*child);
            win::AppendMenuA(popup, stateFlags(*child) | win::MF_POPUP, sub.value,
                             child->caption().c_str());
            continue;
        }
        child->setCommandId(nextCommand_++);
        win::AppendMenuA(popup, stateFlags(*child), child->commandId(), child->caption().c_str());
    }
    return popup;
}

void Form::destroyMenus() {
    if (menuBar_) {
        win::SetMenu(hwnd_, {});
        win::DestroyMenu(menuBar_);
        menuBar_ = {};
    }
    for (win::HMENU popup : loosePopups_) {
        win::DestroyMenu(popup);
    }
    loosePopups_.clear();
}

void Form::rebuildMenuBar() {
    destroyMenus();
    nextCommand_ = 100;
    win::HMENU bar = win::CreateMenu();
    bool any = false;
    for (const auto& m : menus_) {
        m->setForm(this);
        if (m->children().empty()) {
            m->setPopup({});
            m->setCommandId(nextCommand_++);
            if (m->visible()) {
                win::AppendMenuA(bar, stateFlags(*m), m->commandId(), m->caption().c_str());
                any = true;
            }
            continue;
        }
        win::HMENU popup = buildPopup(*m);
        if (m->visible()) {
            win::AppendMenuA(bar, stateFlags(*m) | win::MF_POPUP, popup.value,
                             m->caption().c_str());
            any = true;
        } else {
            loosePopups_.push_back(popup);
        }
    }
    if (any) {
        menuBar_ = bar;
        win::SetMenu(hwnd_, bar);
        win::DrawMenuBar(hwnd_);
    } else {
        win::DestroyMenu(bar);
    }
}

void Form::menuStateChanged(const MenuItem& m) {
    std::vector<win::HMENU> menus = loosePopups_;
    if (menuBar_) {
        menus.insert(menus.begin(), menuBar_);
    }
    const win::UINT id = m.commandId();
    for (win::HMENU menu : menus) {
        if (id == 0 || menuByCommand(id) != &m ||
            win::GetMenuState(menu, id, win::MF_BYCOMMAND) == 0xFFFFFFFF) {
            continue;
        }
        win::CheckMenuItem(menu, id, win::MF_BYCOMMAND | (m.checked() ? win::MF_CHECKED : 0));
        win::EnableMenuItem(menu, id, win::MF_BYCOMMAND | (m.enabled() ? 0 : win::MF_GRAYED));
        return;
    }
    rebuildMenuBar();
}

void Form::onCommand(win::UINT id) {
    if (MenuItem* m = menuByCommand(id)) {
        if (m->enabled()) {
            m->click();
        }
    }
}

namespace {

MenuItem* findShortcut(const std::vector<std::shared_ptr<MenuItem>>& items, win::UINT vk,
                       int shift) {
    for (const auto& m : items) {
        // A greyed or hidden menu keeps its items' shortcuts from working too: a hidden top-level
        // menu is a popup shown in code, and the keys shown in it must not take Ctrl+C and the
        // like away from the text boxes of the form.
        if (!m->enabled() || !m->visible() || m->isSeparator()) {
            continue;
        }
        if (m->children().empty()) {
            win::UINT key = 0;
            int mods = 0;
            if (m->shortcut(key, mods) && key == vk && mods == shift) {
                return m.get();
            }
        } else if (MenuItem* found = findShortcut(m->children(), vk, shift)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool Form::menuShortcut(win::UINT vk, int shift) {
    if (!userMode_) {
        return false;
    }
    MenuItem* m = findShortcut(menus_, vk, shift);
    if (m == nullptr) {
        return false;
    }
    m->click();
    return true;
}

void Form::popupMenu(MenuItem& menu, uint32_t flags, const double* x, const double* y) {
    if (!menu.popup()) {
        throw win::RuntimeError(win::err::InvalidArgument, "The menu has no submenu to show");
    }
    win::POINT at;
    if (x != nullptr && y != nullptr) {
        at = {static_cast<int>(canvas_.toPixelX(*x)), static_cast<int>(canvas_.toPixelY(*y))};
        win::ClientToScreen(hwnd_, &at);
    } else {
        win::GetCursorPos(&at);
    }
    win::UINT chosen = static_cast<win::UINT>(win::TrackPopupMenu(
        menu.popup(), (flags & 0xFF) | win::TPM_RETURNCMD, at.x, at.y, 0, hwnd_, nullptr));
    onCommand(chosen);
}

} // namespace forms
