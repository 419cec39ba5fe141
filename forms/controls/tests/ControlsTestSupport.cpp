#include "forms/controls/tests/ControlsTestSupport.h"

#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cctype>

namespace controlstest {

void ControlsTest::SetUp() {
    user::resetHeadlessSession({1024, 768});
    forms::controls::registerIntrinsicControls();
}

void ControlsTest::TearDown() {
    form.reset();
    user::resetHeadlessSession({1024, 768});
}

void ControlsTest::pump() {
    user::pumpPendingMessages();
}

std::shared_ptr<forms::Form> ControlsTest::show(const std::string& body, bool userMode) {
    forms::FormFile file = forms::parseFormFile("# Formwork form 1\n" + body);
    form = forms::loadForm(file, forms::LoadOptions{userMode});
    form->show();
    pump();
    return form;
}

forms::IntrinsicControl& ControlsTest::control(const std::string& name, int32_t index) {
    forms::IntrinsicControl* c = form->intrinsic(name, index);
    if (c == nullptr) {
        throw std::runtime_error("no control " + name);
    }
    return *c;
}

void ControlsTest::record(const std::string& name, const std::string& event) {
    form->on(name, event,
             [this](forms::EventArgs& e) { events.push_back(e.control + "." + e.event); });
}

win::POINT ControlsTest::screenPoint(const std::string& name, int x, int y) {
    forms::IntrinsicControl& c = control(name);
    win::POINT p{x, y};
    if (c.hwnd()) {
        win::ClientToScreen(c.hwnd(), &p);
    } else {
        win::RECT r = c.pixelBounds();
        p = {r.left + x, r.top + y};
        win::ClientToScreen(form->hwnd(), &p);
    }
    return p;
}

void ControlsTest::click(const std::string& name, int x, int y) {
    user::script::click(screenPoint(name, x, y));
    pump();
}

void ControlsTest::doubleClick(const std::string& name, int x, int y) {
    user::script::doubleClick(screenPoint(name, x, y));
    pump();
}

void ControlsTest::key(win::UINT vk) {
    user::script::press(vk);
    pump();
}

void ControlsTest::type(const std::string& text) {
    for (char ch : text) {
        auto up = static_cast<win::UINT>(std::toupper(static_cast<unsigned char>(ch)));
        bool shift = std::isupper(static_cast<unsigned char>(ch)) != 0;
        if (shift) {
            user::script::keyDown(win::VK_SHIFT);
        }
        user::script::press(ch == ' ' ? win::VK_SPACE : up);
        if (shift) {
            user::script::keyUp(win::VK_SHIFT);
        }
    }
    pump();
}

win::COLORREF ControlsTest::pixel(const std::string& name, int x, int y) {
    forms::IntrinsicControl& c = control(name);
    win::HWND target = c.hwnd() ? c.hwnd() : form->hwnd();
    win::POINT p{x, y};
    if (!c.hwnd()) {
        win::RECT r = c.pixelBounds();
        p = {r.left + x, r.top + y};
    }
    win::HDC dc = win::GetDC(target);
    win::COLORREF colour = win::GetPixel(dc, p.x, p.y);
    win::ReleaseDC(target, dc);
    return colour;
}

int ControlsTest::count(const std::string& entry) const {
    return int(std::count(events.begin(), events.end(), entry));
}

} // namespace controlstest
