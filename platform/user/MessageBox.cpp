// A message box runs its own modal loop: the owner is disabled, keys are handled by the loop
// (Enter, Escape, Tab, arrows, the buttons' letters) after the thread's message-filter hooks
// (MSGF_MESSAGEBOX) have seen them, and everything else is dispatched as usual.

#include "platform/user/MessageBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Button.h"
#include "platform/user/Desktop.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Focus.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Hooks.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageBoxIcons.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/ModalDisable.h"
#include "platform/user/PaintCalls.h"
#include "platform/user/UiFonts.h"
#include "platform/user/WindowCalls.h"
#include "platform/user/WindowClass.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <utility>

namespace user {

namespace {

// The layout at scale 1; a box is laid out at the display's scale when it is made.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// What one open box needs between layout, painting and answering. The sizes kept here are the
// scaled ones worked out in buildBox, so painting uses the same figures as the layout.
struct BoxState {
    std::string text;
    win::UINT type = 0;
    // In client coordinates, fixed when the box is built; onPaint draws into it without measuring
    // again.
    win::RECT textRect;
    int margin = kMargin;
    int iconSize = 32;
    // Zero means no answer yet. boxProc writes a button id here and runModalLoop returns it on its
    // next turn.
    int result = 0;
};

// Live boxes by window handle value. An entry appears in buildBox once the window exists and goes
// on WM_NCDESTROY. Several boxes can be open at once, and a map keeps pointers to the other
// entries valid when one is added or erased.
std::map<uint32_t, BoxState>& boxes() {
    static std::map<uint32_t, BoxState> states;
    return states;
}

MessageBoxAnswerer& answerer() {
    static MessageBoxAnswerer a;
    return a;
}

struct ButtonInfo {
    int id;
    const char* label;
};

// The ampersand marks the letter that mnemonicAnswer accepts. OK and Cancel have none, so no
// letter key answers them.
constexpr ButtonInfo kLabels[] = {{win::IDOK, "OK"},          {win::IDCANCEL, "Cancel"},
                                  {win::IDABORT, "&Abort"},   {win::IDRETRY, "&Retry"},
                                  {win::IDIGNORE, "&Ignore"}, {win::IDYES, "&Yes"},
                                  {win::IDNO, "&No"}};

const char* labelOf(int id) {
    for (const ButtonInfo& b : kLabels) {
        if (b.id == id) {
            return b.label;
        }
    }
    return "";
}

// Null for a window without an entry, which includes a box still inside its own CreateWindowExA
// call and one already destroyed, so callers have to test the result.
BoxState* stateOf(win::HWND hwnd) {
    auto it = boxes().find(hwnd.value);
    return it == boxes().end() ? nullptr : &it->second;
}

// Escape and the close button answer Cancel where there is one, OK for a box with OK alone.
int cancelAnswer(win::UINT type) {
    // Zero means that the box can't be dismissed this way: with MB_YESNO or MB_ABORTRETRYIGNORE
    // there is no Cancel and more than one button, so Escape and the close button do nothing.
    std::vector<int> ids = messageBoxButtons(type);
    if (std::find(ids.begin(), ids.end(), win::IDCANCEL) != ids.end()) {
        return win::IDCANCEL;
    }
    return ids.size() == 1 ? ids.front() : 0;
}

void onPaint(win::HWND hwnd) {
    win::PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is no state, because the window would otherwise
    // stay invalid and keep getting WM_PAINT.
    win::HDC hdc = win::BeginPaint(hwnd, &ps);
    if (BoxState* state = stateOf(hwnd)) {
        drawMessageBoxIcon(hdc, state->margin, state->margin, state->type, state->iconSize);
        win::SelectObject(hdc, menuFont());
        win::SetBkMode(hdc, win::TRANSPARENT);
        win::SetTextColor(hdc, win::GetSysColor(win::COLOR_WINDOWTEXT));
        win::RECT r = state->textRect;
        // The wrapping and prefix flags must match those in measureText, or the text could break
        // differently from the rectangle made for it. DT_NOPREFIX shows an ampersand in the
        // message as it is.
        win::DrawTextA(hdc, state->text.c_str(), -1, &r, win::DT_WORDBREAK | win::DT_NOPREFIX);
    }
    win::EndPaint(hwnd, &ps);
}

win::LRESULT boxProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    BoxState* state = stateOf(hwnd);
    switch (msg) {
    case win::WM_PAINT:
        onPaint(hwnd);
        return 0;
    case win::WM_COMMAND:
        // The low word is the button's id and the high word its notification. A click only records
        // the id; the window stays up until MessageBoxA destroys it.
        if (state && win::HIWORD(wParam) == win::BN_CLICKED) {
            state->result = win::LOWORD(wParam);
        }
        return 0;
    case win::WM_CLOSE:
        // The message is swallowed whether or not it gives an answer, since the default handling
        // would destroy the window at once.
        if (state && cancelAnswer(state->type)) {
            state->result = cancelAnswer(state->type);
        }
        return 0;
    case win::WM_NCDESTROY:
        // Dropping the entry is also what stops runModalLoop if the box is destroyed while the
        // loop is running.
        boxes().erase(hwnd.value);
        return 0;
    default:
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

win::RECT measureText(const std::string& text) {
    // The size is needed before there is a window, so the text is measured on a memory DC with the
    // same font that onPaint selects.
    win::HDC hdc = win::CreateCompatibleDC({});
    win::HGDIOBJ old = win::SelectObject(hdc, menuFont());
    // Lines wrap at five eighths of the screen width, for example at 800 on a screen 1280 wide.
    int maxWidth = win::GetSystemMetrics(win::SM_CXSCREEN) * 5 / 8;
    win::RECT r{0, 0, maxWidth, 0};
    win::DrawTextA(hdc, text.c_str(), -1, &r,
                   win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX);
    // The font has to be out of the DC before the DC is deleted.
    win::SelectObject(hdc, old);
    win::DeleteDC(hdc);
    return r;
}

// Centred on the owner, or on the work area without one; wherever the owner stands (at an
// edge, partly off the screen), the box stays inside the work area, its top-left corner first
// when it is the bigger of the two.
win::RECT centredOn(win::HWND owner, int width, int height) {
    const win::RECT screen = workArea();
    win::RECT area;
    if (!owner || !win::IsWindowVisible(owner) || !win::GetWindowRect(owner, &area)) {
        area = screen;
    }
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // The inner min pulls the box back from the far edge and the outer max then has the last word.
    // In a work area from 0 to 1000, a box 300 wide with x at 850 moves to 700; one 1200 wide gets
    // min -200 and ends at 0.
    x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
    y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
    return {x, y, x + width, y + height};
}

// Creates the box and its buttons, hidden; returns the box.
win::HWND buildBox(win::HWND owner, const std::string& text, const std::string& caption,
                   win::UINT type) {
    std::vector<int> ids = messageBoxButtons(type);
    bool icon = (type & win::MB_ICONMASK) != 0;
    win::RECT t = measureText(text);
    const int margin = scaled(kMargin);
    const int buttonWidth = scaled(kButtonWidth);
    const int buttonHeight = scaled(kButtonHeight);
    const int buttonGap = scaled(kButtonGap);
    const int iconSize = win::largeIconSize();
    // With a margin of 12 and an icon of 32 the text starts at 56, without an icon at 12.
    int textLeft = margin + (icon ? iconSize + margin : 0);
    // Text shorter than the icon is centred against it: a height of 16 beside an icon of 32 starts
    // 8 below the margin. Taller text starts at the margin.
    int textTop = margin + (icon && t.height() < iconSize ? (iconSize - t.height()) / 2 : 0);
    // There is one gap fewer than there are buttons: at scale 1, three buttons take 3 * 81 - 6 =
    // 237.
    int rowWidth = static_cast<int>(ids.size()) * (buttonWidth + buttonGap) - buttonGap;
    int clientWidth = std::max(textLeft + t.width() + margin, rowWidth + 2 * margin);
    int contentBottom = std::max(textTop + t.height(), icon ? margin + iconSize : 0);
    int clientHeight = contentBottom + margin + buttonHeight + margin;
    win::DWORD style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU;
    // The window is created by its outer size, so the frame on both sides and the caption are
    // added to the client size.
    int frame = 2 * scaled(3);
    win::RECT r = centredOn(owner, clientWidth + frame,
                            clientHeight + frame + win::GetSystemMetrics(win::SM_CYCAPTION));
    win::HWND box = win::CreateWindowExA(win::WS_EX_DLGMODALFRAME | win::WS_EX_TOPMOST, "#32770",
                                         caption.c_str(), style, r.left, r.top, r.width(),
                                         r.height(), owner, win::HMENU{}, win::HMODULE{}, 0);
    if (!box) {
        return {};
    }
    // The buttons are placed from the client area the window really got, not from the size
    // computed above.
    win::RECT client;
    win::GetClientRect(box, &client);
    // Stored before the buttons are made, so boxProc has the state for whatever they send.
    boxes()[box.value] = {text,
                          type,
                          {textLeft, textTop, textLeft + t.width(), textTop + t.height()},
                          margin,
                          iconSize};
    int x = (client.right - rowWidth) / 2;
    int y = client.bottom - margin - buttonHeight;
    int defaultId = messageBoxDefault(type);
    for (int id : ids) {
        win::DWORD buttonStyle = win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP |
                                 (id == defaultId ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON);
        // The answer id doubles as the child window id; focusedButtonId and MessageBoxA read it
        // back through GWL_ID.
        win::CreateWindowExA(0, "Button", labelOf(id), buttonStyle, x, y, buttonWidth, buttonHeight,
                             box, static_cast<win::UINT>(id));
        x += buttonWidth + buttonGap;
    }
    return box;
}

std::vector<win::HWND> buttonsOf(win::HWND box) {
    std::vector<win::HWND> found;
    for (win::HWND b = win::GetWindow(box, win::GW_CHILD); b;
         b = win::GetWindow(b, win::GW_HWNDNEXT)) {
        found.push_back(b);
    }
    // Children are kept topmost first; the row reads left to right.
    std::reverse(found.begin(), found.end());
    return found;
}

// Zero when the focus is on no child of this box; answerForKey then falls back to the default
// button.
int focusedButtonId(win::HWND box) {
    win::HWND focus = win::GetFocus();
    return win::GetParent(focus) == box ? win::GetWindowLongA(focus, win::GWL_ID) : 0;
}

void moveFocus(win::HWND box, int step) {
    std::vector<win::HWND> buttons = buttonsOf(box);
    auto it = std::find(buttons.begin(), buttons.end(), win::GetFocus());
    // If no button has the focus, the move counts from the first one.
    int at = it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin());
    int n = static_cast<int>(buttons.size());
    if (n > 0) {
        // The extra + n keeps the index from going negative, as % keeps the sign in C++. From
        // button 0 of 3 with step -1: -1 % 3 is -1, plus 3 is 2, the last button.
        win::SetFocus(buttons[static_cast<size_t>(((at + step) % n + n) % n)]);
    }
}

int mnemonicAnswer(win::UINT type, char c) {
    for (int id : messageBoxButtons(type)) {
        const char* label = labelOf(id);
        const char* amp = std::strchr(label, '&');
        // The casts matter because toupper is undefined for negative char values. Case is ignored,
        // so both y and Y answer Yes.
        if (amp && std::toupper(static_cast<unsigned char>(amp[1])) ==
                       std::toupper(static_cast<unsigned char>(c))) {
            return id;
        }
    }
    return 0;
}

// The answer a key gives, or 0 when the key only moves the focus or does nothing.
int answerForKey(win::HWND box, win::UINT type, win::UINT vk) {
    switch (vk) {
    case win::VK_RETURN:
    case win::VK_SPACE: {
        // Enter and Space take the focused button, which may no longer be the default after Tab or
        // an arrow.
        int focused = focusedButtonId(box);
        return focused ? focused : messageBoxDefault(type);
    }
    case win::VK_ESCAPE:
        return cancelAnswer(type);
    case win::VK_TAB:
    case win::VK_RIGHT:
    case win::VK_DOWN:
        // Shift reverses Tab only; with Right or Down it has no effect.
        moveFocus(box, keyDown(win::VK_SHIFT) && vk == win::VK_TAB ? -1 : 1);
        return 0;
    case win::VK_LEFT:
    case win::VK_UP:
        moveFocus(box, -1);
        return 0;
    default:
        return mnemonicAnswer(type, characterOfKey(vk));
    }
}

// FORMWORK_MSGBOX_ANSWERS, taken one answer per box.
int scriptedAnswer(const MessageBoxRequest& request) {
    // The variable is read once, at the first box that gets this far; later changes to it are not
    // seen.
    static std::deque<std::string> answers = [] {
        std::deque<std::string> list;
        if (const char* env = std::getenv("FORMWORK_MSGBOX_ANSWERS")) {
            std::stringstream in(env);
            for (std::string item; std::getline(in, item, ',');) {
                list.push_back(item);
            }
            if (list.empty()) {
                list.push_back("default");
            }
        }
        return list;
    }();
    if (answers.empty()) {
        return 0;
    }
    std::string answer = answers.front();
    // The last answer stays in the list and serves all later boxes: "yes,no" gives Yes to the
    // first box and No to the second and those after it.
    if (answers.size() > 1) {
        answers.pop_front();
    }
    static const std::map<std::string, int> names = {
        {"ok", win::IDOK},       {"cancel", win::IDCANCEL}, {"abort", win::IDABORT},
        {"retry", win::IDRETRY}, {"ignore", win::IDIGNORE}, {"yes", win::IDYES},
        {"no", win::IDNO}};
    auto it = names.find(answer);
    // A word that isn't in the table, such as "default", takes the box's default button.
    int id = it == names.end() ? request.defaultButton : it->second;
    std::fprintf(stderr, "message box \"%s\": %s -> %d\n", request.caption.c_str(),
                 request.text.c_str(), id);
    return id;
}

int runModalLoop(win::HWND box, win::UINT type) {
    // The state is looked up afresh on each turn because a dispatched message can destroy the box
    // and erase its entry, which would leave an older pointer dangling.
    while (BoxState* state = stateOf(box)) {
        if (state->result) {
            return state->result;
        }
        win::MSG msg;
        if (!win::PeekMessageA(&msg, {}, 0, 0, win::PM_REMOVE)) {
            // A headless run with nobody left to answer takes the default button.
            if (!waitForWork()) {
                return messageBoxDefault(type);
            }
            continue;
        }
        if (msg.message == win::WM_QUIT) {
            // PM_REMOVE has taken the quit message off the queue, so it is posted again for the
            // loop outside this one to end as well.
            win::PostQuitMessage(static_cast<int>(msg.wParam));
            return messageBoxDefault(type);
        }
        bool key = msg.message == win::WM_KEYDOWN || msg.message == win::WM_SYSKEYDOWN;
        if (key && !win::CallMsgFilterA(&msg, win::MSGF_MESSAGEBOX)) {
            if (int answer = answerForKey(box, type, msg.wParam)) {
                return answer;
            }
            // A plain key ends here, so the focused button doesn't act on it too. A key with Alt
            // that gave no answer goes on to its window.
            if (msg.message == win::WM_KEYDOWN) {
                continue;
            }
        }
        win::DispatchMessageA(&msg);
    }
    // Reached when the box was destroyed before anyone answered.
    return messageBoxDefault(type);
}

} // namespace

// The order is the left-to-right order of the row and also what messageBoxDefault indexes. The
// list is never empty, as an unknown type gets OK alone.
std::vector<int> messageBoxButtons(win::UINT type) {
    switch (type & win::MB_TYPEMASK) {
    case win::MB_OKCANCEL:
        return {win::IDOK, win::IDCANCEL};
    case win::MB_ABORTRETRYIGNORE:
        return {win::IDABORT, win::IDRETRY, win::IDIGNORE};
    case win::MB_YESNOCANCEL:
        return {win::IDYES, win::IDNO, win::IDCANCEL};
    case win::MB_YESNO:
        return {win::IDYES, win::IDNO};
    case win::MB_RETRYCANCEL:
        return {win::IDRETRY, win::IDCANCEL};
    default:
        return {win::IDOK};
    }
}

int messageBoxDefault(win::UINT type) {
    std::vector<int> ids = messageBoxButtons(type);
    // The MB_DEFBUTTON bits become an index from 0: MB_YESNO with MB_DEFBUTTON2 gives 1, so No.
    // MB_DEFBUTTON3 gives 2, past the end of that pair, and falls back to Yes.
    size_t index = (type & win::MB_DEFMASK) >> 8;
    return ids[index < ids.size() ? index : 0];
}

// Hands back the previous answerer so that a caller can restore it. An empty one turns the
// mechanism off.
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer a) {
    return std::exchange(answerer(), std::move(a));
}

void registerMessageBoxClass() {
    // Has to run before the first box is built, as buildBox creates its window from this class. A
    // class background given as a system colour is the colour index plus one.
    registerSystemClass("#32770", boxProc, 0, win::HGDIOBJ{win::COLOR_3DFACE + 1});
}

} // namespace user

namespace win {

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    // A stale owner handle is treated as no owner, so the box still appears.
    if (owner && !IsWindow(owner)) {
        owner = {};
    }
    std::string body = text ? text : "";
    std::string title = caption ? caption : "Error";
    HWND box = user::buildBox(owner, body, title, type);
    // Zero is no button's id, so it tells the caller that the box could not be made. The owner has
    // not been disabled at this point.
    if (!box) {
        return 0;
    }
    int answer = 0;
    {
        // The block ends this guard before DestroyWindow: the owner should be enabled again when
        // the box goes, or activation could pass to some other window.
        const user::DisabledWhileModal ownerDisabled(owner);
        ShowWindow(box, SW_SHOW);
        int defaultId = user::messageBoxDefault(type);
        for (HWND b : user::buttonsOf(box)) {
            if (GetWindowLongA(b, GWL_ID) == defaultId) {
                SetFocus(b);
            }
        }
        user::pumpPendingMessages();
        user::MessageBoxRequest request{box, owner, body, title, type, defaultId};
        // Three sources are asked in turn, and zero passes the question on: the installed
        // answerer, the scripted list, then the user through the modal loop.
        answer = user::answerer() ? user::answerer()(request) : 0;
        if (!answer) {
            answer = user::scriptedAnswer(request);
        }
        if (!answer) {
            answer = user::runModalLoop(box, type);
        }
    }
    DestroyWindow(box);
    // The owner is tested again because messages handled while the box was up may have destroyed
    // it.
    if (owner && IsWindow(owner)) {
        SetActiveWindow(owner);
        // The owner may be a child window, so the surface to focus is that of its top-level
        // window.
        if (user::Window* top = user::topLevelOf(user::findWindow(owner))) {
            user::link::focusSurface(top->handle);
        }
    }
    return answer;
}

// Makes no sound and reports success.
BOOL MessageBeep(UINT) {
    return 1;
}

} // namespace win
