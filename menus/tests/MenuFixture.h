#pragma once
// The control hosted on a headless form of a fresh suite root, and menu bars built by hand
// for it (each popup entry "&Entry j" with command 1000 + a running number).

#include "kit/testkit/FormHost.h"
#include "kit/testkit/SuiteRoot.h"
#include "menus/control/Plumet.h"
#include "platform/kernel/Root.h"
#include "platform/shell/IconLibraryWriter.h"
#include "platform/user/User.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace menus::testing {

// A popup's shape: its entry count and, for some entries, the entry count of the nested popup
// the entry opens.
struct PopupShape {
    int entries = 0;
    std::vector<std::pair<int, int>> nested; // (entry position, nested entry count)
};

inline win::HMENU buildPopup(const PopupShape& shape, win::UINT& command) {
    const win::HMENU popup = win::CreatePopupMenu();
    for (int j = 0; j < shape.entries; ++j) {
        const std::string text = "&Entry " + std::to_string(j);
        int nestedCount = -1;
        for (const auto& [pos, count] : shape.nested) {
            nestedCount = pos == j ? count : nestedCount;
        }
        if (nestedCount >= 0) {
            const win::HMENU sub = win::CreatePopupMenu();
            for (int i = 0; i < nestedCount; ++i) {
                win::AppendMenuA(sub, win::MF_STRING, command++,
                                 ("Nested " + std::to_string(i)).c_str());
            }
            win::AppendMenuA(popup, win::MF_POPUP, sub.value, text.c_str());
        } else {
            win::AppendMenuA(popup, win::MF_STRING, command++, text.c_str());
        }
    }
    return popup;
}

// Puts a menu bar of the given popups ("&Bar p") on the window.
inline win::HMENU buildBar(win::HWND hwnd, const std::vector<PopupShape>& popups) {
    const win::HMENU bar = win::CreateMenu();
    win::UINT command = 1000;
    for (size_t p = 0; p < popups.size(); ++p) {
        const win::HMENU popup = buildPopup(popups[p], command);
        win::AppendMenuA(bar, win::MF_POPUP, popup.value, ("&Bar " + std::to_string(p)).c_str());
    }
    win::SetMenu(hwnd, bar);
    return bar;
}

// Writes an icon library of `count` icons (16- and 32-pixel pictures of one colour each) into
// the system directory under `name`.
inline void putIconLibrary(const std::string& name, int count) {
    std::vector<win::shell::LibraryIcon> icons;
    for (int i = 0; i < count; ++i) {
        win::shell::LibraryIcon icon;
        for (int side : {16, 32}) {
            win::shell::IconImage image{side, side, {}};
            image.argb.assign(static_cast<size_t>(side * side),
                              0xFF000000u | (0x102030u * (i + 1)));
            icon.pictures.push_back(win::shell::encodeIconDib(image));
        }
        icons.push_back(std::move(icon));
    }
    const auto bytes = win::shell::writeIconLibrary(icons);
    testkit::writeHostFile(
        win::hostPath(win::systemDirectory() + "\\" + name),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline int iconSide(int32_t handle) {
    int w = 0;
    int h = 0;
    return win::GetIconSize(win::HICON(static_cast<uint32_t>(handle)), &w, &h) ? w : 0;
}

class MenuTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        // Icon libraries come only from the test itself.
        setenv("FORMWORK_ICON_DIR", (root() / "no-built-icons").c_str(), 1);
        control_ = std::make_shared<Plumet>();
    }
    void TearDown() override {
        host_.reset();
        control_.reset();
        unsetenv("FORMWORK_ICON_DIR");
        SuiteRootTest::TearDown();
    }
    // Hosts the control, loaded from `saved` (an empty bag when none).
    void host(const container::PropertyBag& saved = {}, bool userMode = true) {
        saved_ = saved;
        host_ = std::make_unique<testkit::FormHost>(
            control_, testkit::FormHostOptions{
                          .userMode = userMode, .saved = &saved_, .progId = Plumet::kProgId});
    }
    container::ObjectRef formObject() { return host_->form().shared_from_this(); }
    win::HWND formWindow() { return host_->form().hwnd(); }
    void activate() {
        std::vector<container::Variant> args{container::Variant(formObject())};
        control_->call("SetFormActive", args);
    }
    MenuItemRecord& item(int n) { return *control_->items().at(n); }

    std::shared_ptr<Plumet> control_;
    std::unique_ptr<testkit::FormHost> host_;
    container::PropertyBag saved_;
};

} // namespace menus::testing
