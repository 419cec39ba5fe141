/*
 * Joins top-level windows to display surfaces and carries input between the two. showSurface() and
 * hideSurface() keep a pair of maps, through which a window finds its surface and an event's
 * surface finds its window. Input reaches the window layer through pollInput(), which converts
 * surface coordinates to screen coordinates; scripted input is posted to the display and comes
 * back the same way. For a press in a framed surface the display calls back into frameHit(), which
 * asks the window itself what lies there.
 */
#include "platform/user/DisplayLink.h"

#include "platform/display/Display.h"
#include "platform/user/Desktop.h"
#include "platform/user/Focus.h"
#include "platform/user/InputRouting.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowCalls.h"

#include <deque>
#include <map>
#include <utility>

namespace user::link {

namespace {

// byWindow and byId mirror each other, so an entry has to be added to or removed from both
// together. framePress waits here from frameHit() until takeFramePress() collects it.
struct Surfaces {
    std::map<uint32_t, display::SurfaceId> byWindow;
    std::map<display::SurfaceId, win::HWND> byId;
    std::deque<display::InputEvent> waited;   // taken while waiting, handed out by the next poll
    const display::Display* tested = nullptr; // the display the frame hit tester is set on
    win::HWND framePress;
};

Surfaces& surfaces() {
    static Surfaces s;
    return s;
}

display::SurfaceId surfaceOf(win::HWND hwnd) {
    auto it = surfaces().byWindow.find(hwnd.value);
    return it == surfaces().byWindow.end() ? 0 : it->second;
}

win::HWND windowOf(display::SurfaceId id) {
    auto it = surfaces().byId.find(id);
    return it == surfaces().byId.end() ? win::HWND{} : it->second;
}

// A plain cast, which needs the display's enumerators to hold the numbers that InputEvent::button
// gives: 1 left, 2 right, 3 middle. postMouse() casts the other way.
int buttonNumber(display::MouseButton button) {
    return static_cast<int>(button);
}

InputEvent::Kind kindOf(display::EventType type) {
    using T = display::EventType;
    using K = InputEvent::Kind;
    switch (type) {
    case T::MouseMove:
        return K::MouseMove;
    case T::MouseDown:
        return K::MouseDown;
    case T::MouseUp:
        return K::MouseUp;
    case T::MouseWheel:
        return K::Wheel;
    case T::KeyDown:
        return K::KeyDown;
    case T::KeyUp:
        return K::KeyUp;
    case T::Text:
        return K::Text;
    case T::Close:
        return K::Close;
    case T::Moved:
        return K::Moved;
    case T::Resized:
        return K::Resized;
    // Any type without a case above becomes Quit, so a new display event type needs its own case
    // here.
    default:
        return K::Quit;
    }
}

// Mouse positions come in surface coordinates; an event without a surface carries screen
// coordinates already.
InputEvent convert(const display::InputEvent& e) {
    InputEvent event;
    event.kind = kindOf(e.type);
    event.window = windowOf(e.surface);
    // With a surface whose top-left corner is (100, 50), a mouse event at (10, 20) becomes (110,
    // 70) on the screen. Surface 0 leaves b all zero, so the position passes through unchanged.
    win::RECT b = e.surface ? display::current().bounds(e.surface) : win::RECT{};
    event.screen = {b.left + e.x, b.top + e.y};
    event.button = buttonNumber(e.button);
    event.wheel = e.wheel;
    event.vk = static_cast<win::UINT>(e.key);
    event.text = e.text;
    event.textFromKey = e.type == display::EventType::KeyDown && e.scripted;
    // x and y mean something else here: the new top-left corner for Moved, the new width and
    // height for Resized. The rest comes from the surface's bounds: a surface of 400 by 300 moved
    // to (200, 80) gets (200, 80, 600, 380).
    if (e.type == display::EventType::Moved) {
        event.bounds = {e.x, e.y, e.x + b.right - b.left, e.y + b.bottom - b.top};
    } else if (e.type == display::EventType::Resized) {
        event.bounds = {b.left, b.top, b.left + e.x, b.top + e.y};
    }
    return event;
}

bool usable(const display::InputEvent& e) {
    return e.type != display::EventType::Text || !e.text.empty();
}

display::HitArea areaOf(win::LRESULT hit) {
    using A = display::HitArea;
    switch (hit) {
    case win::HTCAPTION:
        return A::Caption;
    case win::HTTOP:
        return A::Top;
    case win::HTBOTTOM:
        return A::Bottom;
    case win::HTLEFT:
        return A::Left;
    case win::HTRIGHT:
        return A::Right;
    case win::HTTOPLEFT:
        return A::TopLeft;
    case win::HTTOPRIGHT:
        return A::TopRight;
    case win::HTBOTTOMLEFT:
        return A::BottomLeft;
    case win::HTBOTTOMRIGHT:
        return A::BottomRight;
    default:
        return A::Client;
    }
}

// The window system asks what lies under a press in a framed surface. It sizes the window by
// its edges as the user expects of the desktop; the caption stays with the window layer, which
// moves the window itself and sees every click there (a double-click maximises), where a
// manager's move would swallow the second press.
display::HitArea frameHit(display::SurfaceId id, int x, int y) {
    win::HWND hwnd = windowOf(id);
    Window* w = findWindow(hwnd);
    if (!w || !w->enabled() || win::GetCapture()) {
        return display::HitArea::Client;
    }
    win::RECT b = display::current().bounds(id);
    win::POINT screen{b.left + x, b.top + y};
    // The message runs the window's own handler, which may destroy the window. That is why
    // findWindow() is asked again below and w is not used after this line.
    display::HitArea area =
        areaOf(win::SendMessageA(hwnd, win::WM_NCHITTEST, 0, win::MAKELPARAM(screen.x, screen.y)));
    // A maximised window is not sized.
    if (!findWindow(hwnd) || win::IsZoomed(hwnd) || area == display::HitArea::Caption) {
        return display::HitArea::Client;
    }
    // With an edge as the answer the window system takes the press itself, so it is noted here for
    // the window layer to activate the window.
    if (area != display::HitArea::Client) {
        surfaces().framePress = hwnd;
    }
    return area;
}

void setHitTester(display::Display& d) {
    // Compared by address, so the callback is set again if display::current() comes to return
    // another display.
    if (surfaces().tested != &d) {
        surfaces().tested = &d;
        d.setHitTester(frameHit);
    }
}

} // namespace

void ensureDisplay() {
    display::current();
}

bool headless() {
    return std::string(display::current().name()) == "headless";
}

uint64_t now() {
    return display::current().now();
}

void advance(uint64_t ms) {
    display::current().advance(ms);
}

std::shared_ptr<gdi::Pixmap> showSurface(win::HWND hwnd, win::RECT screen, const std::string& title,
                                         bool popup) {
    display::Display& d = display::current();
    setHitTester(d);
    display::SurfaceId id = surfaceOf(hwnd);
    // screen and title count just when the surface is created; for one that exists they are
    // ignored, and moveSurface() or setSurfaceTitle() changes them. If creation fails, neither map
    // is touched and the caller gets null.
    if (!id) {
        id = d.createSurface(screen, title,
                             popup ? display::SurfaceKind::Popup : display::SurfaceKind::Framed);
        if (!id) {
            return nullptr;
        }
        surfaces().byWindow[hwnd.value] = id;
        surfaces().byId[id] = hwnd;
    }
    d.show(id, true);
    // A window activated before it had a surface gets the keyboard now.
    if (!popup && win::GetActiveWindow() == hwnd) {
        d.focus(id);
    }
    return d.pixels(id);
}

// Destroys the surface rather than hiding it, so a later showSurface() creates a new one, and the
// window's pixels have to be taken from that call.
void hideSurface(win::HWND hwnd) {
    display::SurfaceId id = surfaceOf(hwnd);
    if (!id) {
        return;
    }
    display::current().destroySurface(id);
    surfaces().byWindow.erase(hwnd.value);
    surfaces().byId.erase(id);
}

std::shared_ptr<gdi::Pixmap> moveSurface(win::HWND hwnd, win::RECT screen) {
    display::SurfaceId id = surfaceOf(hwnd);
    if (!id) {
        return nullptr;
    }
    display::current().setBounds(id, screen);
    return display::current().pixels(id);
}

void focusSurface(win::HWND hwnd) {
    if (display::SurfaceId id = surfaceOf(hwnd)) {
        display::current().focus(id);
    }
}

bool windowSystemMoves() {
    return display::current().movesWindows();
}

win::HWND takeFramePress() {
    // Clears as it reads, so one press is handed out once.
    return std::exchange(surfaces().framePress, win::HWND{});
}

void setSurfaceTitle(win::HWND hwnd, const std::string& title) {
    if (display::SurfaceId id = surfaceOf(hwnd)) {
        display::current().setTitle(id, title);
    }
}

void presentSurface(win::HWND hwnd, win::RECT area) {
    if (display::SurfaceId id = surfaceOf(hwnd)) {
        display::current().present(id, area);
    }
}

bool saveSurfacePng(win::HWND hwnd, const std::string& path) {
    display::SurfaceId id = surfaceOf(hwnd);
    return id && display::current().savePng(id, path);
}

bool sharedClipboard() {
    return display::current().sharesClipboard();
}

void publishClipboardText(const std::string& text) {
    display::current().setClipboardText(text);
}

std::optional<std::string> desktopClipboardText() {
    return display::current().clipboardText();
}

std::vector<InputEvent> pollInput() {
    std::vector<InputEvent> events;
    auto& waited = surfaces().waited;
    // Events kept by waitInput() left the display earlier, so they go out first; otherwise keys
    // and clicks would change order.
    for (; !waited.empty(); waited.pop_front()) {
        if (usable(waited.front())) {
            events.push_back(convert(waited.front()));
        }
    }
    display::InputEvent e;
    while (display::current().pollEvent(e)) {
        if (usable(e)) {
            events.push_back(convert(e));
        }
    }
    return events;
}

void waitInput(int timeoutMs) {
    display::InputEvent e;
    // Does not wait while an event is already kept. The wait takes the event off the display, so
    // it is stored for pollInput(); dropping it would lose a key or a click.
    if (surfaces().waited.empty() && display::current().waitEvent(e, timeoutMs)) {
        surfaces().waited.push_back(std::move(e));
    }
}

void postMouse(InputEvent::Kind kind, win::POINT screen, int button, int wheel) {
    display::InputEvent e;
    using K = InputEvent::Kind;
    e.type = kind == K::MouseDown ? display::EventType::MouseDown
             : kind == K::MouseUp ? display::EventType::MouseUp
             : kind == K::Wheel   ? display::EventType::MouseWheel
                                  : display::EventType::MouseMove;
    // The inverse of convert(): screen (110, 70) over a surface at (100, 50) is posted as (10,
    // 20). Where the window found has no surface, the event carries surface 0 and the screen
    // position as it is.
    win::HWND top = topLevelAt(screen);
    e.surface = surfaceOf(top);
    win::RECT b = e.surface ? display::current().bounds(e.surface) : win::RECT{};
    e.x = screen.x - b.left;
    e.y = screen.y - b.top;
    e.button = static_cast<display::MouseButton>(button);
    e.wheel = wheel;
    display::current().postEvent(std::move(e));
}

void postKey(win::UINT vk, bool down) {
    display::InputEvent e;
    e.type = down ? display::EventType::KeyDown : display::EventType::KeyUp;
    e.key = static_cast<int>(vk);
    // Makes convert() set textFromKey on the key-down, since no Text event follows a scripted key.
    e.scripted = true;
    display::current().postEvent(std::move(e));
}

} // namespace user::link
