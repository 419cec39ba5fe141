#pragma once
// The display: top-level surfaces with pixels, input and time, behind one interface with two
// back ends. Headless keeps surfaces in memory, runs a virtual clock that only advance() moves
// and delivers scripted input; the window back end shows each surface in a real SDL window,
// delivers the user's input and runs on real time. The windows layer builds window trees on top;
// everything here is about whole top-level surfaces.

#include "platform/display/InputEvent.h"
#include "platform/gdi/Pixmap.h"
#include "platform/kernel/Handles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace display {

// Framed surfaces are the windows a user moves, sizes and types into; the window layer draws
// their frame itself. Popups (menus, drop-downs) are placed by the program, never framed or
// moved by a window manager, and never take the keyboard from the window they belong to.
enum class SurfaceKind { Framed, Popup };

// What lies under a point of a framed surface, for the window system to move and size it.
enum class HitArea {
    Client,
    Caption,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};
using HitTester = std::function<HitArea(SurfaceId, int x, int y)>;

class Display {
public:
    virtual ~Display() = default;

    virtual const char* name() const = 0; // "headless" or "window"

    // A hidden surface at bounds (screen coordinates); 0 when the size is not allowed.
    virtual SurfaceId createSurface(const win::RECT& bounds, const std::string& title,
                                    SurfaceKind kind = SurfaceKind::Framed) = 0;
    virtual void destroySurface(SurfaceId id) = 0;
    virtual bool exists(SurfaceId id) const = 0;
    virtual void show(SurfaceId id, bool visible) = 0;
    virtual bool visible(SurfaceId id) const = 0;
    virtual void setTitle(SurfaceId id, const std::string& title) = 0;
    virtual std::string title(SurfaceId id) const = 0;
    // Moves and resizes; the pixels keep their top-left part.
    virtual bool setBounds(SurfaceId id, const win::RECT& bounds) = 0;
    virtual win::RECT bounds(SurfaceId id) const = 0;

    // Gives the surface the keyboard (the window layer's active window).
    virtual void focus(SurfaceId id) = 0;
    // Asked on a press in a framed surface; areas other than Client move or size the surface
    // through the window system where one does that (on the window back end with a window
    // manager). Without a tester every point is Client.
    virtual void setHitTester(HitTester tester) = 0;
    // Whether the window system moves and sizes framed surfaces itself; where it does not, the
    // window layer does it from the mouse.
    virtual bool movesWindows() const = 0;

    // The surface's pixels, shared with device contexts drawing into it; null for a dead id.
    virtual std::shared_ptr<gdi::Pixmap> pixels(SurfaceId id) const = 0;
    // A device context drawing into the whole surface (DeleteDC frees it).
    win::HDC createDC(SurfaceId id) const;
    // Shows what was drawn in the area (surface coordinates) on the screen.
    virtual void present(SurfaceId id, const win::RECT& area) = 0;
    virtual bool savePng(SurfaceId id, const std::string& path) const;

    // The next input event, if any; waitEvent blocks up to timeoutMs on the window back end and
    // never blocks (nor moves the clock) headless.
    virtual bool pollEvent(InputEvent& event) = 0;
    virtual bool waitEvent(InputEvent& event, int timeoutMs) = 0;
    // Queues an event as if it came from the user (tests script input with this).
    virtual void postEvent(InputEvent event) = 0;

    // Milliseconds since the display started; advance() lets ms pass (moves the virtual clock,
    // or waits on real time).
    virtual uint64_t now() const = 0;
    virtual void advance(uint64_t ms) = 0;

    // The desktop's clipboard text, shared with other programs where the display has one (the
    // window back end); headless there is none and the platform keeps its own.
    virtual bool sharesClipboard() const { return false; }
    virtual void setClipboardText(const std::string&) {}
    virtual std::optional<std::string> clipboardText() const { return std::nullopt; }

    virtual win::SIZE screenSize() const = 0;
    virtual double scale() const = 0;
};

enum class Kind { Headless, Window };

// The back end chosen at start-up: FORMWORK_DISPLAY=headless or window, else a window when
// $DISPLAY is set and SDL can open it, else headless.
Kind chosenKind();

std::unique_ptr<Display> createHeadless(win::SIZE screen = {1280, 1024}, double scale = 1.0);
// Null when SDL video cannot start (no display server).
std::unique_ptr<Display> createWindowed();

// The process's display, created on first use by chosenKind(). It reports its screen size and
// scale to the drawing layer.
Display& current();
// Replaces the process's display (tests use a fresh headless one).
void setCurrent(std::unique_ptr<Display> display);

} // namespace display
