#include "forms/design/Designer.h"

#include "forms/runtime/Interaction.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <algorithm>
#include <filesystem>

namespace forms::design {

namespace fs = std::filesystem;

namespace {

constexpr int kGap = 8; // pixels between the design form and the browser
constexpr win::WPARAM kF4 = win::VK_F1 + 3;
constexpr win::WPARAM kF12 = win::VK_F1 + 11;
constexpr int kLeftShift = 0xA0; // then the right one
constexpr int kLeftControl = 0xA2;

std::string fileName(const std::string& path) {
    return fs::path(path).filename().string();
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) {
        return true;
    }
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Keyboard messages: WM_KEYDOWN to WM_SYSDEADCHAR.
bool isKeyMessage(win::UINT message) {
    return message >= win::WM_KEYDOWN && message <= 0x0107;
}

bool isKey(win::WPARAM vk, int generic, int left) {
    return vk == win::WPARAM(generic) || vk == win::WPARAM(left) || vk == win::WPARAM(left + 1);
}

win::RECT windowRect(win::HWND hwnd) {
    win::RECT r{};
    win::GetWindowRect(hwnd, &r);
    return r;
}

} // namespace

Designer::Designer(const std::string& path)
    : session_(std::make_unique<DesignSession>(path)), chooser_(chooseFormFile) {}

Designer::~Designer() {
    // The forms outlive nothing of ours: their close handlers must not run any more.
    closing_ = true;
    browser_.reset();
    session_.reset();
}

void Designer::show() {
    Form& form = session_->form();
    form.show();
    browser_ = std::make_unique<PropertyWindow>(*session_);
    browser_->setCommands([this] { save(); }, [this] { saveAs(); });
    browser_->form().show();
    watchClose(form);
    watchClose(browser_->form());
    layOut();
    pump();
}

void Designer::watchClose(Form& form) {
    // A close box (or the window system's Alt+F4) asks to unload: the question comes after the
    // message that asked, from the designer's own loop.
    form.on("Form", "QueryUnload", [this](EventArgs& e) {
        if (!closing_) {
            e[0] = container::Variant(true);
            closeAsked_ = true;
        }
    });
}

// The form at its size and the browser to its right, the pair centred in the work area; a pair
// wider or taller than the work area starts at its left or top edge. The form's design
// position is not touched: it is what the file says, not where the window shows.
void Designer::layOut() {
    win::RECT area{};
    win::SystemParametersInfoA(win::SPI_GETWORKAREA, 0, &area, 0);
    const win::HWND formWindow = session_->form().hwnd();
    const win::HWND browserWindow = browser_->form().hwnd();
    const win::RECT f = windowRect(formWindow);
    const win::RECT b = windowRect(browserWindow);
    const int width = f.width() + kGap + b.width();
    const int height = std::max(f.height(), b.height());
    const int left = area.left + std::max(0, (area.width() - width) / 2);
    const int top = area.top + std::max(0, (area.height() - height) / 2);
    win::MoveWindow(formWindow, left, top, f.width(), f.height(), 1);
    const int browserLeft =
        std::min(left + f.width() + kGap, static_cast<int>(area.right) - b.width());
    win::MoveWindow(browserWindow, std::max<int>(area.left, browserLeft), top, b.width(),
                    b.height(), 1);
}

void Designer::run() {
    win::MSG msg;
    while (!closed_) {
        if (!win::GetMessageA(&msg, {}, 0, 0)) {
            // The application is asked to end (or, headless, nothing is left to do).
            if (close()) {
                break;
            }
            continue;
        }
        if (!preTranslate(msg)) {
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
        }
        afterMessage();
    }
}

void Designer::pump() {
    win::MSG msg;
    while (!closed_ && win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) {
            close();
            continue;
        }
        if (!preTranslate(msg)) {
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
        }
        afterMessage();
    }
}

void Designer::afterMessage() {
    if (closeAsked_ && !closing_) {
        closeAsked_ = false;
        close();
    }
}

// The platform's key state is the keyboard's state now, which is already past a quick Ctrl+S
// whose four key events arrived together; the modifiers are followed through the key messages
// themselves, and taken from the key state again at any other message (a modal loop may have
// taken the key-up meanwhile).
void Designer::followModifiers(const win::MSG& msg) {
    if (!isKeyMessage(msg.message)) {
        ctrl_ = win::GetKeyState(win::VK_CONTROL) < 0;
        shift_ = win::GetKeyState(win::VK_SHIFT) < 0;
        return;
    }
    const bool down = msg.message == win::WM_KEYDOWN || msg.message == win::WM_SYSKEYDOWN;
    const bool up = msg.message == win::WM_KEYUP || msg.message == win::WM_SYSKEYUP;
    if (!down && !up) {
        return;
    }
    if (isKey(msg.wParam, win::VK_CONTROL, kLeftControl)) {
        ctrl_ = down;
    } else if (isKey(msg.wParam, win::VK_SHIFT, kLeftShift)) {
        shift_ = down;
    }
}

bool Designer::preTranslate(const win::MSG& msg) {
    if (closed_) {
        return false;
    }
    followModifiers(msg);
    if (msg.message == win::WM_SYSKEYDOWN && msg.wParam == kF4) {
        closeAsked_ = true;
        return true;
    }
    if (msg.message != win::WM_KEYDOWN) {
        return false;
    }
    if (msg.wParam == kF12 || (msg.wParam == 'S' && ctrl_ && shift_)) {
        saveAs();
        return true;
    }
    if (msg.wParam == 'S' && ctrl_) {
        save();
        return true;
    }
    return false;
}

bool Designer::save() {
    try {
        session_->save();
        return true;
    } catch (const win::RuntimeError& e) {
        MsgBox(fileName(session_->path()) + "\n" + e.description(), vbCritical, "Save");
    } catch (const std::exception& e) {
        MsgBox(fileName(session_->path()) + "\n" + e.what(), vbCritical, "Save");
    }
    return false;
}

bool Designer::saveAs() {
    std::optional<std::string> chosen = chooser_(session_->path());
    return chosen && !chosen->empty() && saveTo(*chosen);
}

bool Designer::saveTo(const std::string& path) {
    if (sameFile(path, session_->path())) {
        return save();
    }
    std::error_code ec;
    if (fs::exists(path, ec)) {
        const int answer = MsgBox(fileName(path) + " already exists.\nDo you want to replace it?",
                                  vbYesNo | vbExclamation | vbDefaultButton2, "Save As");
        if (answer != vbYes) {
            return false;
        }
    }
    try {
        session_->saveAs(path);
        return true;
    } catch (const win::RuntimeError& e) {
        MsgBox(fileName(path) + "\n" + e.description(), vbCritical, "Save As");
    } catch (const std::exception& e) {
        MsgBox(fileName(path) + "\n" + e.what(), vbCritical, "Save As");
    }
    return false;
}

bool Designer::close() {
    if (closed_) {
        return true;
    }
    closeAsked_ = false;
    if (session_->dirty()) {
        const int answer = MsgBox("Save the changes to " + fileName(session_->path()) + "?",
                                  vbYesNoCancel | vbExclamation, "Designer");
        if (answer == vbYes) {
            if (!save()) {
                return false;
            }
        } else if (answer != vbNo) {
            return false; // Cancel, Escape or the box's close button
        }
    }
    closing_ = true;
    if (browser_ && !browser_->form().unloaded()) {
        browser_->form().unload();
    }
    if (!session_->form().unloaded()) {
        session_->form().unload();
    }
    closed_ = true;
    return true;
}

} // namespace forms::design
