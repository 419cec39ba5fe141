/*
 * Runs a private Xvfb, with openbox if asked, starts programs on it, finds their windows and
 * compares the screen with a headless picture. XSession::start brings up the server, points
 * DISPLAY at it and opens the connection that the window and screen queries share; the destructor
 * undoes this in reverse, children first. X clients act in their own time, so tests poll through
 * waitUntil rather than look once. For pictures, grab and shownWindows feed compareWithHeadless,
 * matches judges its counts, and matchHeadless repeats the round until it fits or time runs out.
 */
#include "platform/display/tests/XSession.h"

#include "platform/gdi/ImageFile.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace display::test {

namespace {

Display* xOf(void* x) {
    return static_cast<Display*>(x);
}

// Read from the steady clock, so a change of the wall clock cannot stretch or cut a timeout.
uint64_t msNow() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A window manager names a window of its own on the root; until it does, it is not ready.
bool managerReady(Display* x) {
    Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, only with no items, so the count is what tells that
    // the manager has set it.
    bool ready = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data) == Success &&
                 count == 1;
    if (data) {
        XFree(data);
    }
    return ready;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME; a window with neither gives an
// empty string.
std::string nameOf(Display* x, Window w) {
    Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length is in 32-bit units, so 256 reads at most 1024 bytes of the title.
    if (XGetWindowProperty(x, w, netName, 0, 256, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && count > 0) {
        name.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* plain = nullptr;
        if (XFetchName(x, w, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
    }
    // Freed outside the branches because an empty property can return a buffer with a count of 0.
    if (data) {
        XFree(data);
    }
    return name;
}

// Depth-first through the tree: under a window manager our windows sit inside its frames.
unsigned long search(Display* x, Window w, const std::string& title) {
    XWindowAttributes a;
    // An unmapped window with the right title does not match, but its children are still searched.
    if (XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable && nameOf(x, w) == title) {
        return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &count)) {
        return 0;
    }
    unsigned long found = 0;
    // XQueryTree lists children from bottom to top, so counting down finds the topmost of several
    // windows with the same title.
    for (unsigned int i = count; i-- > 0 && !found;) {
        found = search(x, children[i], title);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Letters outside ASCII get keys of their own on spare key codes, as on a European keyboard.
// Without them xdotool types such a letter by remapping a key for the one press and mapping it
// back, and a program busy when the press arrives reads it after the mapping went back: the
// letter is lost or another one arrives.
void addLetterKeys(Display* x) {
    // Each pair is the plain and the shifted symbol of one key; where there is no separate capital
    // both are the same.
    const char* const letters[][2] = {
        {"adiaeresis", "Adiaeresis"}, {"odiaeresis", "Odiaeresis"}, {"udiaeresis", "Udiaeresis"},
        {"ssharp", "ssharp"},         {"eacute", "Eacute"},         {"egrave", "Egrave"},
        {"agrave", "Agrave"},         {"ccedilla", "Ccedilla"},     {"EuroSign", "EuroSign"},
    };
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(x, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(x, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    if (map == nullptr) {
        return;
    }
    size_t next = 0;
    for (int code = maxCode; code >= minCode && next < std::size(letters); --code) {
        // The map holds perCode symbols for each code, starting at minCode: with minCode 8 and
        // perCode 7, code 255 starts at index 247 * 7 = 1729.
        const KeySym* syms = map + static_cast<ptrdiff_t>(code - minCode) * perCode;
        bool spare = true;
        for (int i = 0; i < perCode; ++i) {
            spare = spare && syms[i] == NoSymbol;
        }
        // Only a code with no symbol at all is taken, so the existing keys keep their meaning. If
        // such codes run out, the remaining letters get no key.
        if (spare) {
            KeySym pair[2] = {XStringToKeysym(letters[next][0]), XStringToKeysym(letters[next][1])};
            XChangeKeyboardMapping(x, code, 2, pair, 1);
            ++next;
        }
    }
    XFree(map);
    // Pushes the changes through to the server now, so programs started afterwards read the new
    // mapping.
    XSync(x, False);
}

int quietErrors(Display*, XErrorEvent*) {
    return 0; // windows come and go while the test looks at them
}

} // namespace

// The name goes into the shell line unquoted, so it must be a plain program name.
bool onPath(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Works like addLetterKeys, but on the server DISPLAY names and over a connection of its own.
// False means no connection or too few spare codes; in the latter case the names already placed
// stay mapped.
bool addKeysyms(const std::vector<std::string>& names) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        return false;
    }
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(x, &low, &high);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &perCode);
    size_t next = 0;
    for (int code = high; code >= low && next < names.size(); --code) {
        KeySym* syms = map + static_cast<size_t>(code - low) * perCode;
        bool spare = true;
        for (int i = 0; i < perCode; ++i) {
            spare = spare && syms[i] == NoSymbol;
        }
        if (!spare) {
            continue;
        }
        KeySym sym = XStringToKeysym(names[next].c_str());
        // The same symbol on both levels, so Shift makes no difference to these keys.
        KeySym pair[2] = {sym, sym};
        XChangeKeyboardMapping(x, code, 2, pair, 1);
        ++next;
    }
    XFree(map);
    XSync(x, False);
    XCloseDisplay(x);
    return next == names.size();
}

// Checks the condition before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep. With a timeout of 100 and a step of 50 it is tried at about 0,
// 50 and 100 ms. The condition's own running time comes on top.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs) {
    uint64_t deadline = msNow() + static_cast<uint64_t>(timeoutMs);
    while (true) {
        if (done()) {
            return true;
        }
        if (msNow() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
}

// Returns null when a program is not installed or a step fails. From the fork on, an early return
// destroys the half-built session, and its destructor ends whatever has been started.
std::unique_ptr<XSession> XSession::start(int width, int height, bool windowManager) {
    if (!onPath("Xvfb") || (windowManager && !onPath("openbox"))) {
        return nullptr;
    }
    std::unique_ptr<XSession> s(new XSession);
    int fds[2];
    if (pipe(fds) != 0) {
        return nullptr;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    s->server_ = fork();
    if (s->server_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display number itself and writes it to the pipe
        // with a newline once it is up, so sessions running side by side do not collide.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // _exit leaves out the exit handlers and buffered output that the child copied from the
        // test process.
        _exit(127);
    }
    // With the parent's writing end closed, a server that dies early gives end of file at the read
    // below instead of a full wait.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // The 20 seconds apply to each byte. The server's "99" and newline become ":99"; no digits at
    // all means it did not start.
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        return nullptr;
    }
    s->name_ = ":" + number;
    // Changes the whole test process, so SDL and later calls that open the default display reach
    // this server too.
    setenv("DISPLAY", s->name_.c_str(), 1);
    s->x_ = XOpenDisplay(s->name_.c_str());
    if (!s->x_) {
        return nullptr;
    }
    // Xlib's default handler ends the process on an error, which a window vanishing between two
    // queries would cause. The handler is process-wide and covers other connections as well.
    XSetErrorHandler(quietErrors);
    addLetterKeys(xOf(s->x_));
    if (windowManager) {
        // Started through spawn, so the destructor ends it with the other children.
        s->wm_ = s->spawn({"openbox", "--sm-disable"}, {});
        if (!waitUntil([&] { return managerReady(xOf(s->x_)); }, 20000)) {
            return nullptr;
        }
    }
    return s;
}

XSession::~XSession() {
    for (pid_t pid : children_) {
        // Signal 0 only tests that the process exists. A child already reaped by finish or running
        // is skipped; one that has ended unreaped still counts and is collected here.
        if (pid > 0 && kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Must come before the server is stopped: Xlib treats a lost server as fatal and would end the
    // test process.
    if (x_) {
        XCloseDisplay(xOf(x_));
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

// Adds the env entries, each as NAME=value, to the inherited environment and sends standard error
// to errPath unless that is empty. A program that cannot be executed shows up as exit code 127 in
// finish, not as a failed spawn.
pid_t XSession::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& errPath) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", name_.c_str(), 1);
        for (const std::string& e : env) {
            // putenv keeps the pointer rather than a copy; the strings live in the child's copy of
            // the vector until exec. Coming after DISPLAY is set, an entry may override it.
            putenv(const_cast<char*>(e.c_str()));
        }
        if (!errPath.empty()) {
            int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (pid > 0) {
        children_.push_back(pid);
    }
    return pid;
}

// A false answer may have reaped the child and dropped its status, so a finish after it has no
// exit code to collect and returns -1 at its timeout.
bool XSession::running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// Gives the exit code, or 128 plus the signal number as a shell does: a child ended by signal 11
// gives 139. One still running at the timeout is killed and reaped, and the result is -1.
int XSession::finish(pid_t pid, int timeoutMs) {
    int status = 0;
    bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int XSession::run(const std::string& command) {
    // A shell assignment in front covers only the first simple command; later ones in a pipeline
    // or list take DISPLAY from the process.
    std::string full = "DISPLAY=" + name_ + " " + command;
    int status = std::system(full.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string XSession::output(const std::string& command) {
    return commandOutput("DISPLAY=" + name_ + " " + command);
}

// Reads standard output until the command closes it, with no timeout. The exit status is dropped,
// so a command that fails silently looks like one with nothing to say.
std::string commandOutput(const std::string& full) {
    std::string out;
    if (FILE* f = popen(full.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
            out.append(buffer, n);
        }
        pclose(f);
    }
    return out;
}

unsigned long XSession::findWindow(const std::string& title) {
    XSync(xOf(x_), False);
    return search(xOf(x_), DefaultRootWindow(xOf(x_)), title);
}

unsigned long XSession::waitForWindow(const std::string& title, int timeoutMs) {
    unsigned long found = 0;
    waitUntil([&] { return (found = findWindow(title)) != 0; }, timeoutMs, 50);
    return found;
}

// A window that is only hidden counts as gone, since the search matches viewable windows alone.
bool XSession::waitUntilGone(const std::string& title, int timeoutMs) {
    return waitUntil([&] { return findWindow(title) == 0; }, timeoutMs, 50);
}

// Climbs until the parent is the root. Without a window manager that is the window itself; if a
// query fails, the last window reached is returned.
unsigned long XSession::outermostFrame(unsigned long window) {
    Display* x = xOf(x_);
    Window w = window;
    while (true) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x, w, &root, &parent, &children, &count)) {
            return w;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            return w;
        }
        w = parent;
    }
}

bool XSession::windowRect(unsigned long window, int rect[4]) {
    Display* x = xOf(x_);
    XWindowAttributes a;
    Window child = 0;
    int left = 0, top = 0;
    if (!XGetWindowAttributes(x, window, &a) ||
        !XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child)) {
        return false;
    }
    // Right and bottom are exclusive and the border is left out: 200x120 at 40,60 gives
    // 40,60,240,180. On failure rect stays untouched.
    rect[0] = left;
    rect[1] = top;
    rect[2] = left + a.width;
    rect[3] = top + a.height;
    return true;
}

// The result can be 0 for no focus or 1 for focus following the pointer, which are X's special
// values and not windows.
unsigned long XSession::keyboardWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(xOf(x_), &focus, &revert);
    return focus;
}

// Looks only at the root's direct children, so under a window manager these are the frames.
// Input-only windows are skipped because they have no pixels.
std::vector<std::array<int, 4>> XSession::shownWindows() {
    Display* x = xOf(x_);
    XSync(x, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<std::array<int, 4>> shown;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        return shown;
    }
    const int width = DisplayWidth(x, DefaultScreen(x));
    const int height = DisplayHeight(x, DefaultScreen(x));
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable ||
            a.c_class != InputOutput) {
            continue;
        }
        // The rectangle with the border (a window manager's frame may draw one).
        std::array<int, 4> r{a.x, a.y, a.x + a.width + 2 * a.border_width,
                             a.y + a.height + 2 * a.border_width};
        // Drops windows wholly off the screen; one partly on it keeps its full rectangle,
        // unclipped.
        if (r[2] > 0 && r[3] > 0 && r[0] < width && r[1] < height) {
            shown.push_back(r);
        }
    }
    if (children) {
        XFree(children);
    }
    return shown;
}

std::array<int, 2> XSession::size() {
    Display* x = xOf(x_);
    return {DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x))};
}

// The rectangle must lie within the screen, or the server refuses it; any failed grab gives an
// empty picture.
gdi::Pixmap XSession::grab(int left, int top, int width, int height) {
    Display* x = xOf(x_);
    XSync(x, False);
    XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    gdi::Pixmap out(image ? width : 0, image ? height : 0);
    if (!image) {
        return out;
    }
    for (int y = 0; y < height; ++y) {
        for (int x0 = 0; x0 < width; ++x0) {
            // The top byte of a 24-bit pixel carries no colour, so it is replaced by full opacity.
            out.at(x0, y) =
                0xFF000000u | (static_cast<uint32_t>(XGetPixel(image, x0, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return out;
}

// Counts a pixel once however many of its channels differ, and leaves alpha out. With a tolerance
// of 2, 0x10 against 0x12 passes and 0x10 against 0x13 counts. Pictures of different sizes give
// -1.
long differingPixels(const gdi::Pixmap& a, const gdi::Pixmap& b, int tolerance) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return -1;
    }
    long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                int d =
                    static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

namespace {

bool inside(const std::vector<std::array<int, 4>>& windows, int x, int y) {
    for (const auto& r : windows) {
        if (x >= r[0] && x < r[2] && y >= r[1] && y < r[3]) {
            return true;
        }
    }
    return false;
}

} // namespace

// Screen pixel x,y belongs to headless pixel x+dx,y+dy. The first pass checks the screen inside
// the windows; the second goes over the headless picture for things drawn where the screen shows
// no window. Screen pixels outside the windows are not compared.
PictureDifference compareWithHeadless(const gdi::Pixmap& screen, const gdi::Pixmap& headless,
                                      int dx, int dy,
                                      const std::vector<std::array<int, 4>>& windows) {
    PictureDifference d;
    const uint32_t kRgb = 0xFFFFFF;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (!inside(windows, x, y)) {
                continue;
            }
            if (!headless.contains(x + dx, y + dy)) {
                ++d.outside;
                continue;
            }
            if (((screen.at(x, y) ^ headless.at(x + dx, y + dy)) & kRgb) == 0) {
                continue;
            }
            if (d.differing++ == 0) {
                // The first difference starts the box and later ones widen it, with exclusive
                // right and bottom: a lone pixel at 5,7 gives 5,7,6,8.
                d.bounds = {x, y, x + 1, y + 1};
            } else {
                d.bounds.left = std::min<int32_t>(d.bounds.left, x);
                d.bounds.top = std::min<int32_t>(d.bounds.top, y);
                d.bounds.right = std::max<int32_t>(d.bounds.right, x + 1);
                d.bounds.bottom = std::max<int32_t>(d.bounds.bottom, y + 1);
            }
        }
    }
    if (headless.empty()) {
        return d;
    }
    // The corner pixel stands for the bare desktop, so no headless window may cover it.
    const uint32_t desktop = headless.at(0, 0) & kRgb;
    for (int y = 0; y < headless.height(); ++y) {
        for (int x = 0; x < headless.width(); ++x) {
            // Here the offset is taken off again: with dx 10, headless x 15 is looked up at screen
            // x 5.
            if ((headless.at(x, y) & kRgb) != desktop && !inside(windows, x - dx, y - dy)) {
                ++d.stray;
            }
        }
    }
    return d;
}

// The box spans all differences together, so two single pixels at x 5 and x 50 make it 46 wide and
// fail, however few they are.
bool atMostACaret(const PictureDifference& d) {
    return d.differing == 0 ||
           (d.bounds.right - d.bounds.left <= 2 && d.bounds.bottom - d.bounds.top <= 20);
}

bool nothingDiffers(const PictureDifference& d) {
    return d.differing == 0;
}

// The allowed rule can excuse only differences inside the windows; stray and outside pixels must
// be zero whatever it says.
bool matches(const PictureDifference& d,
             const std::function<bool(const PictureDifference&)>& allowed) {
    return d.stray == 0 && d.outside == 0 && allowed(d);
}

std::string describe(const PictureDifference& d) {
    return std::to_string(d.differing) + " pixels differ in " + std::to_string(d.bounds.left) +
           "," + std::to_string(d.bounds.top) + "-" + std::to_string(d.bounds.right) + "," +
           std::to_string(d.bounds.bottom) + "; " + std::to_string(d.stray) +
           " headless pixels off the desktop outside the windows, " + std::to_string(d.outside) +
           " window pixels off the headless screen (FORMWORK_KEEP_PICTURES=1 keeps the pictures)";
}

// Returns the attempt with the fewest wrong pixels of all three kinds, so a failure reports the
// closest the screen came.
PictureDifference
XSession::matchHeadless(const gdi::Pixmap& headless, int dx, int dy,
                        const std::function<bool(const PictureDifference&)>& allowed, int timeoutMs,
                        const std::string& keepAs) {
    const auto [width, height] = size();
    PictureDifference best;
    bool any = false;
    gdi::Pixmap screen;
    waitUntil(
        [&] {
            screen = grab(0, 0, width, height);
            // The picture and the window list are separate requests; a window that moves in
            // between shows up as a difference, and the next round looks again.
            PictureDifference d = compareWithHeadless(screen, headless, dx, dy, shownWindows());
            if (!any ||
                d.differing + d.stray + d.outside < best.differing + best.stray + best.outside) {
                best = d;
                any = true;
            }
            return matches(d, allowed);
        },
        timeoutMs, 100);
    if (!matches(best, allowed)) {
        // An unset or empty TMPDIR means /tmp, so a keepAs of "menu" gives /tmp/menu-screen.png
        // and its companions.
        const char* tmp = std::getenv("TMPDIR");
        keepPictures(std::string(tmp && *tmp ? tmp : "/tmp") + "/" + keepAs, screen, headless, dx,
                     dy);
    }
    return best;
}

void keepPictures(const std::string& path, const gdi::Pixmap& screen, const gdi::Pixmap& headless,
                  int dx, int dy) {
    // The variable only has to be set; its value does not matter.
    if (std::getenv("FORMWORK_KEEP_PICTURES") == nullptr) {
        return;
    }
    gdi::savePng(screen, path + "-screen.png");
    gdi::savePng(headless, path + "-headless.png");
    // A copy of the screen with differing pixels painted red. It covers the whole overlap, so it
    // also marks pixels outside the windows that compareWithHeadless does not count as differing.
    gdi::Pixmap diff = screen;
    for (int y = 0; y < diff.height(); ++y) {
        for (int x = 0; x < diff.width(); ++x) {
            if (headless.contains(x + dx, y + dy) &&
                ((diff.at(x, y) ^ headless.at(x + dx, y + dy)) & 0xFFFFFF) != 0) {
                diff.at(x, y) = 0xFFFF0000;
            }
        }
    }
    gdi::savePng(diff, path + "-diff.png");
}

} // namespace display::test
