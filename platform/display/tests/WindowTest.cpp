// The SDL window back end on a private Xvfb server: pixels reach the X screen, and mouse and
// keyboard input sent with xdotool comes back as platform input events.

#include "platform/display/KeyCodes.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/display/sdl/X11Session.h"
#include "platform/display/tests/ScreenProbe.h"
#include "platform/display/tests/XSession.h"
#include "platform/gdi/Gdi.h"

#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace display;

bool onPath(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// An Xvfb of our own, so the test never touches the user's screen; DISPLAY points at it.
class PrivateXServer : public ::testing::Environment {
public:
    static inline bool available = false;

    void SetUp() override {
        if (!onPath("Xvfb")) {
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number.push_back(c);
        }
        close(fds[0]);
        if (number.empty()) {
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        available = true;
    }

    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

const auto* const kServer = ::testing::AddGlobalTestEnvironment(new PrivateXServer);

using test::screenPixel;

class WindowBackEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrivateXServer::available) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        d = std::make_unique<SdlDisplay>();
        ASSERT_TRUE(d->started()) << "SDL could not open the private X server";
        id = d->createSurface({40, 40, 240, 160}, "formwork window test");
        ASSERT_NE(id, 0u);
        win::HDC dc = d->createDC(id);
        win::HGDIOBJ red = win::CreateSolidBrush(win::RGB(255, 0, 0));
        win::RECT all{0, 0, 200, 120};
        win::FillRect(dc, &all, red);
        win::DeleteObject(red);
        win::DeleteDC(dc);
        d->show(id, true);
        d->present(id, all);
        settle();
    }

    // Lets the server and SDL exchange what is pending, keeping our events.
    void settle() {
        InputEvent e;
        for (int i = 0; i < 20; ++i) {
            while (d->waitEvent(e, 10)) {
                events.push_back(e);
            }
        }
    }

    // Events until one satisfies `done` or three seconds pass.
    bool waitFor(const std::function<bool(const InputEvent&)>& done) {
        uint64_t deadline = d->now() + 3000;
        InputEvent e;
        while (d->now() < deadline) {
            if (d->waitEvent(e, 50)) {
                events.push_back(e);
                if (done(e)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<SdlDisplay> d;
    SurfaceId id = 0;
    std::vector<InputEvent> events;
};

TEST_F(WindowBackEnd, PresentedPixelsReachTheScreen) {
    EXPECT_EQ(screenPixel(40 + 10, 40 + 10), win::RGB(255, 0, 0));
    EXPECT_EQ(screenPixel(40 + 199, 40 + 119), win::RGB(255, 0, 0));
    win::HDC dc = d->createDC(id);
    win::RECT corner{0, 0, 20, 20};
    win::FillRect(dc, &corner, win::GetStockObject(win::BLACK_BRUSH));
    win::DeleteDC(dc);
    d->present(id, corner);
    settle();
    EXPECT_EQ(screenPixel(40 + 5, 40 + 5), win::RGB(0, 0, 0));
    EXPECT_EQ(screenPixel(40 + 25, 40 + 5), win::RGB(255, 0, 0));
}

TEST_F(WindowBackEnd, MouseInputArrivesInSurfaceCoordinates) {
    if (!onPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    ASSERT_EQ(std::system("xdotool mousemove 100 90"), 0);
    EXPECT_TRUE(waitFor([](const InputEvent& e) {
        return e.type == EventType::MouseMove && e.x == 60 && e.y == 50;
    }));
    ASSERT_EQ(std::system("xdotool click 1"), 0);
    EXPECT_TRUE(waitFor([&](const InputEvent& e) {
        return e.type == EventType::MouseDown && e.button == MouseButton::Left && e.x == 60 &&
               e.y == 50 && e.surface == id;
    }));
    EXPECT_TRUE(waitFor([](const InputEvent& e) {
        return e.type == EventType::MouseUp && e.button == MouseButton::Left;
    }));
    ASSERT_EQ(std::system("xdotool click 3"), 0);
    EXPECT_TRUE(waitFor([](const InputEvent& e) {
        return e.type == EventType::MouseDown && e.button == MouseButton::Right;
    }));
    ASSERT_EQ(std::system("xdotool click 4"), 0); // wheel away from the user
    EXPECT_TRUE(waitFor(
        [](const InputEvent& e) { return e.type == EventType::MouseWheel && e.wheel > 0; }));
}

TEST_F(WindowBackEnd, KeysArriveAsVirtualKeysAndText) {
    if (!onPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    // Without a window manager the keyboard follows the pointer.
    ASSERT_EQ(std::system("xdotool mousemove 100 90"), 0);
    settle();
    ASSERT_EQ(std::system("xdotool key a"), 0);
    EXPECT_TRUE(waitFor([&](const InputEvent& e) {
        return e.type == EventType::KeyDown && e.key == 'A' && e.surface == id;
    }));
    EXPECT_TRUE(
        waitFor([](const InputEvent& e) { return e.type == EventType::Text && e.text == "a"; }));
    ASSERT_EQ(std::system("xdotool key shift+Return"), 0);
    EXPECT_TRUE(waitFor([](const InputEvent& e) {
        return e.type == EventType::KeyDown && e.key == win::VK_RETURN && (e.modifiers & kShift);
    }));
    ASSERT_EQ(std::system("xdotool key F5"), 0);
    EXPECT_TRUE(waitFor(
        [](const InputEvent& e) { return e.type == EventType::KeyUp && e.key == win::VK_F1 + 4; }));
}

TEST_F(WindowBackEnd, RealTimeMoves) {
    uint64_t before = d->now();
    d->advance(30);
    EXPECT_GE(d->now() - before, 30u);
}

using test::keyboardWindow;
using test::xWindowOf;

TEST_F(WindowBackEnd, AnXErrorIsLoggedAndTheProgramGoesOn) {
    // A request on a window that no longer exists, as a late request on a destroyed menu makes.
    uint64_t before = x11::errorCount();
    ASSERT_TRUE(test::sendToDestroyedWindow());
    EXPECT_EQ(x11::errorCount(), before + 1);
}

TEST_F(WindowBackEnd, PopupsLeaveTheKeyboardWithTheirWindow) {
    // No window manager here: the keyboard goes only where the display sends it.
    d->focus(id);
    settle();
    ASSERT_EQ(keyboardWindow(), xWindowOf(d->window(id)));
    for (int round = 0; round < 3; ++round) {
        SurfaceId popup = d->createSurface({60, 60, 160, 120}, "menu", SurfaceKind::Popup);
        ASSERT_NE(popup, 0u);
        d->show(popup, true);
        settle();
        EXPECT_EQ(keyboardWindow(), xWindowOf(d->window(id))) << "popup shown, round " << round;
        d->destroySurface(popup);
        settle();
        EXPECT_EQ(keyboardWindow(), xWindowOf(d->window(id))) << "popup gone, round " << round;
    }
    ASSERT_EQ(std::system("xdotool mousemove 5 5 key b"), 0);
    EXPECT_TRUE(waitFor([&](const InputEvent& e) {
        return e.type == EventType::KeyDown && e.key == 'B' && e.surface == id;
    }));
}

TEST_F(WindowBackEnd, TypedCharactersArriveAsUtf8Text) {
    if (!onPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    ASSERT_TRUE(test::addKeysyms({"adiaeresis", "odiaeresis"}));
    d->focus(id);
    settle();
    events.clear();
    const std::string typed = "a.b,c;d/e-f=g[h]i_ (\u00e4\u00f6) #1!";
    std::string command = "xdotool type --delay 20 '" + typed + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string text;
    waitFor([&](const InputEvent& e) {
        if (e.type == EventType::Text) {
            text += e.text;
        }
        return text.size() >= typed.size();
    });
    EXPECT_EQ(text, typed);
}

// A dead key and the key after it make one character, and so does a compose sequence: the
// text comes from the window system's input method, not from a key table.
TEST_F(WindowBackEnd, DeadKeysAndComposeSequencesMakeOneCharacter) {
    if (!onPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    d->focus(id);
    settle();
    events.clear();
    // xdotool lends spare key codes to these key symbols while it types, so the events are read
    // as they come (in the background of the typing), while the codes still mean them.
    ASSERT_EQ(std::system("xdotool key --delay 40 dead_acute e dead_diaeresis u "
                          "Multi_key a e Multi_key o slash &"),
              0);
    const std::string expected = "\u00e9\u00fc\u00e6\u00f8";
    std::string text;
    waitFor([&](const InputEvent& e) {
        if (e.type == EventType::Text) {
            text += e.text;
        }
        return text.size() >= expected.size();
    });
    EXPECT_EQ(text, expected);
}

TEST_F(WindowBackEnd, ClipboardTextIsSharedWithTheDesktopBothWays) {
    if (!onPath("xclip")) {
        GTEST_SKIP() << "xclip is not installed";
    }
    const std::string ours = "copied here: \u00e4 / 1";
    d->setClipboardText(ours);
    // The display answers the other program's request while it waits for events.
    std::string seen;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        seen = test::commandOutput("timeout 10 xclip -o -selection clipboard");
        done = true;
    });
    InputEvent e;
    test::waitUntil(
        [&] {
            d->waitEvent(e, 10);
            return done.load();
        },
        12000, 0);
    reader.join();
    EXPECT_EQ(seen, ours);

    ASSERT_EQ(std::system("printf 'from the desktop' | xclip -i -selection clipboard"), 0);
    std::optional<std::string> theirs;
    test::waitUntil([&] { return (theirs = d->clipboardText()) == "from the desktop"; }, 3000);
    EXPECT_EQ(theirs.value_or("(none)"), "from the desktop");
}

} // namespace
