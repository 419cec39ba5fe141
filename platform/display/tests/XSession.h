#pragma once
// A private X server for real-window tests: Xvfb started with -displayfd (so parallel tests
// never pick the same display), optionally with a window manager, programs started on it,
// commands run against it, and its screen read back. Every wait polls a condition up to a
// deadline instead of sleeping a fixed time.

#include "platform/gdi/Pixmap.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace display::test {

bool onPath(const char* program);
// A shell command's standard output.
std::string commandOutput(const std::string& command);

// Where a picture of the real screen and a headless picture of the same scene differ (see
// compareWithHeadless below).
struct PictureDifference {
    long differing = 0;           // inside the windows
    win::RECT bounds{0, 0, 0, 0}; // of the differing pixels (empty when there are none)
    long stray = 0;               // headless pixels off the desktop outside the windows
    long outside = 0;             // window pixels with no headless pixel to compare with
};

class XSession {
public:
    // Null when Xvfb (or, when asked for, the window manager) is missing or does not come up.
    static std::unique_ptr<XSession> start(int width, int height, bool windowManager);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& name() const { return name_; } // ":N"
    bool managed() const { return wm_ > 0; }

    // Starts a program on the display with extra environment entries ("NAME=value"); its
    // standard error goes to errPath when one is given. -1 on failure.
    pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& errPath = {});
    // Whether a program started by spawn still runs (reaps it when it has ended).
    bool running(pid_t pid);
    // Waits for the program to end; its exit status, or -1 when it had to be killed.
    int finish(pid_t pid, int timeoutMs);
    // Runs a shell command with DISPLAY set to this server; its exit code.
    int run(const std::string& command);
    // Runs a shell command and returns its standard output.
    std::string output(const std::string& command);

    // The first visible top-level window whose name is exactly title, 0 until one appears.
    unsigned long findWindow(const std::string& title);
    unsigned long waitForWindow(const std::string& title, int timeoutMs);
    bool waitUntilGone(const std::string& title, int timeoutMs);
    // The window's ancestor just below the root: the window manager's frame around it, or the
    // window itself where nothing frames it.
    unsigned long outermostFrame(unsigned long window);
    // A window's rectangle on the screen (left, top, right, bottom).
    bool windowRect(unsigned long window, int rect[4]);
    // The window that has the keyboard.
    unsigned long keyboardWindow();
    // The rectangles (left, top, right, bottom) of the windows shown just below the root,
    // bottom to top: the window manager's frames and the windows nothing frames, popups
    // included. Windows wholly off the screen are left out.
    std::vector<std::array<int, 4>> shownWindows();
    // The screen's width and height.
    std::array<int, 2> size();
    // Reads the screen until the windows shown on it look as the headless picture does with
    // the headless pixel at (x + dx, y + dy), as far as allowed() tells, or timeoutMs pass;
    // the closest difference seen (see compareWithHeadless below). On a failure the pictures
    // are kept as keepAs in the temporary folder under FORMWORK_KEEP_PICTURES.
    PictureDifference matchHeadless(const gdi::Pixmap& headless, int dx, int dy,
                                    const std::function<bool(const PictureDifference&)>& allowed,
                                    int timeoutMs, const std::string& keepAs);
    // The screen's pixels in a rectangle, as the drawing layer keeps them.
    gdi::Pixmap grab(int left, int top, int width, int height);

private:
    XSession() = default;
    pid_t server_ = -1;
    pid_t wm_ = -1;
    std::string name_;
    void* x_ = nullptr; // the test's own connection
    std::vector<pid_t> children_;
};

// Puts keysyms (by name, "adiaeresis") on spare key codes of the server named by DISPLAY, so
// that xdotool finds them on the keyboard instead of remapping a key for each one it types
// (which races with the program looking the key up).
bool addKeysyms(const std::vector<std::string>& names);

// Polls until done() holds or timeoutMs pass.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 20);

// Pixels that differ between two equally sized pictures, beyond a small per-channel tolerance;
// -1 when the sizes differ.
long differingPixels(const gdi::Pixmap& a, const gdi::Pixmap& b, int tolerance = 0);

// Where a picture of the real screen and a headless picture of the same scene differ: the
// screen's pixel at (x, y) against the headless one at (x + dx, y + dy), inside the given
// screen rectangles (the windows shown). Outside them the headless picture must show nothing
// but its desktop (its pixel at 0, 0): a window shown only there counts as stray pixels.
PictureDifference compareWithHeadless(const gdi::Pixmap& screen, const gdi::Pixmap& headless,
                                      int dx, int dy,
                                      const std::vector<std::array<int, 4>>& windows);
// Whether a difference is nothing but a blinking caret: a text box's caret blinks in the window
// and is drawn or left out, depending on the moment, against the headless picture's steady one,
// so at most a column two pixels wide and as high as a line of text may differ.
bool atMostACaret(const PictureDifference& d);
bool nothingDiffers(const PictureDifference& d);
// Whether nothing besides what allowed() lets through differs, no window is missing on either
// side and every window pixel has its headless counterpart.
bool matches(const PictureDifference& d,
             const std::function<bool(const PictureDifference&)>& allowed);
std::string describe(const PictureDifference& d);
// Writes the two pictures and a map of their differences (in red) as path-screen.png,
// path-headless.png and path-diff.png when FORMWORK_KEEP_PICTURES is set: for looking at a
// failure.
void keepPictures(const std::string& path, const gdi::Pixmap& screen, const gdi::Pixmap& headless,
                  int dx, int dy);

} // namespace display::test
