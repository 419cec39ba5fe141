/*
 * Drives a form in a headless session for the control tests: it loads the form from text, plays
 * mouse and key input into it, and reads back events and pixels. show() has to come before the
 * helpers that look up a control, because they work through the form it stores. The input helpers
 * pump the message queue before they return, so a test can check results straight away. Handlers
 * added by record() append to events in the order they are called.
 */
#include "forms/controls/tests/ControlsTestSupport.h"

#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cctype>

namespace controlstest {

void ControlsTest::SetUp() {
    user::resetHeadlessSession({1024, 768});
    forms::controls::registerIntrinsicControls();
}

void ControlsTest::TearDown() {
    // The form goes first, while the session its windows belong to is still there.
    form.reset();
    user::resetHeadlessSession({1024, 768});
}

void ControlsTest::pump() {
    user::pumpPendingMessages();
}

std::shared_ptr<forms::Form> ControlsTest::show(const std::string& body, bool userMode) {
    // The header line is added here, so a test's text can begin at the form block.
    forms::FormFile file = forms::parseFormFile("# Formwork form 1\n" + body);
    form = forms::loadForm(file, forms::LoadOptions{userMode});
    form->show();
    pump();
    return form;
}

forms::IntrinsicControl& ControlsTest::control(const std::string& name, int32_t index) {
    forms::IntrinsicControl* c = form->intrinsic(name, index);
    // Throwing makes a misspelt name fail with that name in the message, and lets callers use the
    // reference unchecked.
    if (c == nullptr) {
        throw std::runtime_error("no control " + name);
    }
    return *c;
}

void ControlsTest::record(const std::string& name, const std::string& event) {
    // Entries take the form cmdOK.Click, and count() expects the same spelling.
    form->on(name, event,
             [this](forms::EventArgs& e) { events.push_back(e.control + "." + e.event); });
}

win::POINT ControlsTest::screenPoint(const std::string& name, int x, int y) {
    forms::IntrinsicControl& c = control(name);
    win::POINT p{x, y};
    // A control without a window is reached through the form's window. With bounds that start at
    // (20, 30), the point (5, 5) becomes (25, 35) there before it is turned into screen
    // coordinates.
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
        // Virtual-key codes for letters are those of the capitals, so a and A press the same key
        // and Shift makes the difference.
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

void ControlsTest::typeText(const std::string& utf8) {
    // Bypasses the key events and posts each byte as a WM_CHAR of its own, so a two-byte UTF-8
    // character takes two messages. The cast keeps bytes above 127 from turning negative.
    for (char ch : utf8) {
        win::PostMessageA(win::GetFocus(), win::WM_CHAR, static_cast<unsigned char>(ch), 1);
    }
    pump();
}

namespace {

win::UINT keyCode(const std::string& name) {
    // Function-key codes are consecutive, so VK_F1 + 3 is F4.
    static const std::pair<const char*, int> kNames[] = {
        {"Left", win::VK_LEFT},     {"Right", win::VK_RIGHT}, {"Up", win::VK_UP},
        {"Down", win::VK_DOWN},     {"Home", win::VK_HOME},   {"End", win::VK_END},
        {"PgUp", win::VK_PRIOR},    {"PgDn", win::VK_NEXT},   {"Delete", win::VK_DELETE},
        {"Insert", win::VK_INSERT}, {"Back", win::VK_BACK},   {"Enter", win::VK_RETURN},
        {"Esc", win::VK_ESCAPE},    {"Tab", win::VK_TAB},     {"Space", win::VK_SPACE},
        {"F4", win::VK_F1 + 3},     {"F5", win::VK_F1 + 4},   {"Shift", win::VK_SHIFT},
        {"Ctrl", win::VK_CONTROL},  {"Alt", win::VK_MENU}};
    for (const auto& [n, vk] : kNames) {
        if (name == n) {
            return static_cast<win::UINT>(vk);
        }
    }
    // A one-character name stands for its own key, in either case: a and A both give the code of
    // A.
    if (name.size() == 1) {
        return static_cast<win::UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    throw std::runtime_error("no key " + name);
}

} // namespace

void ControlsTest::chord(const std::string& keys) {
    // Each key event is handled before the next one comes, as when a person presses them: the
    // key state a message sees is the state at the time it is handled.
    auto send = [](win::UINT vk, bool down) {
        down ? user::script::keyDown(vk) : user::script::keyUp(vk);
        pump();
    };
    // Keys pressed before the last one stay down and are released in reverse. Ctrl+Shift+Left
    // presses the three in that order, then releases Left, Shift and Ctrl.
    std::vector<win::UINT> held;
    size_t start = 0;
    while (true) {
        size_t plus = keys.find('+', start);
        win::UINT vk = keyCode(keys.substr(start, plus == std::string::npos ? plus : plus - start));
        send(vk, true);
        if (plus == std::string::npos) {
            send(vk, false);
            break;
        }
        held.push_back(vk);
        start = plus + 1;
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        send(*it, false);
    }
}

// Words between spaces are chords, and text in single quotes is typed as characters: Home 'a b'
// Shift+End presses Home, types a, a space and b, then presses Shift+End.
void ControlsTest::keys(const std::string& script) {
    size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ') {
            ++i;
        } else if (script[i] == '\'') {
            size_t end = script.find('\'', i + 1);
            typeText(script.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = script.find(' ', i);
            chord(script.substr(i, end == std::string::npos ? end : end - i));
            i = end == std::string::npos ? script.size() : end;
        }
    }
}

void ControlsTest::wheel(const std::string& name, int notches) {
    user::link::postMouse(user::link::InputEvent::Kind::Wheel, screenPoint(name, 5, 5), 0, notches);
    pump();
}

win::COLORREF ControlsTest::pixel(const std::string& name, int x, int y) {
    forms::IntrinsicControl& c = control(name);
    // A control without a window is drawn in the form's, so the pixel is read there, shifted by
    // the control's bounds.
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
