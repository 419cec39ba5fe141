// The sample form in a real window on a private X server, with and without a window manager,
// driven with xdotool as a user would: one frame, moved and maximised by its caption, menus
// opened and closed many times with screenshots in between, and the picture on the screen the
// same as the headless one.

#include "platform/display/tests/XSession.h"
#include "platform/gdi/ImageFile.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using display::test::XSession;
namespace fs = std::filesystem;

constexpr const char* kTitle = "Formwork sample";

std::string binary(const char* name) {
    return std::string(FORMWORK_TEST_BINARY_DIR) + "/bin/" + name;
}

std::string sampleForm() {
    return std::string(FORMWORK_TEST_SOURCE_DIR) + "/forms/samples/sample.form";
}

std::string seconds(int ms) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%03d", ms / 1000, ms % 1000);
    return text;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SampleFormWindow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!display::test::onPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        x = XSession::start(1024, 768, GetParam());
        if (!x) {
            GTEST_SKIP() << (GetParam() ? "Xvfb or openbox" : "Xvfb") << " is not available";
        }
        work = fs::temp_directory_path() / ("fw_realwindow_" + std::to_string(getpid()));
        fs::create_directories(work);
        root = "FORMWORK_ROOT=" + (work / "root").string();
        // The suite root is ready before the program that reads it starts.
        ASSERT_EQ(x->finish(x->spawn({binary("fwroot")}, {root}), 60000), 0);
        pid = x->spawn({binary("formrun"), sampleForm()},
                       {root, std::string("FORMWORK_DISPLAY=window")}, (work / "err").string());
        window = x->waitForWindow(kTitle, 30000);
        ASSERT_NE(window, 0u) << "no window named " << kTitle << "\n" << errors();
        // The form has painted when its picture stops changing.
        settle();
    }

    void TearDown() override {
        x.reset();
        if (!work.empty()) {
            fs::remove_all(work);
        }
    }

    std::string errors() { return readFile(work / "err"); }

    // The form window's place on the screen. Once, under load, the window found at start-up
    // was later gone with the program still running and its form on the screen: the window is
    // then looked up again by its title.
    bool rect(int r[4]) {
        if (x->windowRect(window, r)) {
            return true;
        }
        window = x->waitForWindow(kTitle, 5000);
        return window != 0 && x->windowRect(window, r);
    }

    gdi::Pixmap windowPicture() {
        int r[4] = {};
        rect(r);
        return x->grab(r[0], r[1], r[2] - r[0], r[3] - r[1]);
    }

    // Waits until two pictures of the window in a row are the same.
    void settle() {
        gdi::Pixmap last = windowPicture();
        display::test::waitUntil(
            [&] {
                gdi::Pixmap now = windowPicture();
                bool same = display::test::differingPixels(now, last) == 0;
                last = std::move(now);
                return same;
            },
            5000, 100);
    }

    void xdo(const std::string& args) { ASSERT_EQ(x->run("xdotool " + args), 0) << args; }

    // Runs the form headless with script options after --print Me.Left --print Me.Top; where
    // the form stands on the headless screen, in pixels.
    std::array<int, 2> runHeadless(const std::string& options) {
        std::string command = "env -u DISPLAY " + root + " " + binary("formrun") + " " +
                              sampleForm() + " --print Me.Left --print Me.Top " + options +
                              " 2>/dev/null";
        std::vector<int> printed;
        if (FILE* out = popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, out)) {
                char* end = nullptr;
                long value = std::strtol(line, &end, 10);
                if (end != line && (*end == '\n' || *end == '\0')) {
                    printed.push_back(static_cast<int>(value));
                }
            }
            EXPECT_EQ(pclose(out), 0) << command;
        }
        EXPECT_GE(printed.size(), 2u) << command;
        return printed.size() >= 2 ? std::array<int, 2>{printed[0] / 15, printed[1] / 15}
                                   : std::array<int, 2>{0, 0};
    }

    // The screen against the headless picture, aligned by the form's place in each: the form
    // and any popup of its look the same, or only what allowed() lets through differs.
    void expectSameAsHeadless(
        const fs::path& png, std::array<int, 2> headlessForm,
        const std::function<bool(const display::test::PictureDifference&)>& allowed) {
        gdi::DecodedImage headless = gdi::decodeImageFile(png.string());
        ASSERT_TRUE(headless.pixels) << png;
        int r[4] = {};
        ASSERT_TRUE(rect(r)) << errors();
        auto d = x->matchHeadless(*headless.pixels, headlessForm[0] - r[0], headlessForm[1] - r[1],
                                  allowed, 5000, "fw_parity_" + png.stem().string());
        EXPECT_TRUE(display::test::matches(d, allowed))
            << png.filename() << ": " << display::test::describe(d);
    }

    std::unique_ptr<XSession> x;
    fs::path work;
    std::string root;
    pid_t pid = -1;
    unsigned long window = 0;
};

TEST_P(SampleFormWindow, HasOneFrameAndMovesByItsCaption) {
    int before[4] = {};
    ASSERT_TRUE(rect(before));
    // A window manager's frame would put its own title bar above ours.
    int frame[4] = {};
    ASSERT_TRUE(x->windowRect(x->outermostFrame(window), frame));
    EXPECT_EQ(frame[1], before[1]) << "a second title bar above the form's";
    EXPECT_EQ(frame[3] - frame[1], before[3] - before[1]);

    int cx = before[0] + 100, cy = before[1] + 8;
    xdo("mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 1");
    for (int step = 1; step <= 5; ++step) {
        xdo("mousemove " + std::to_string(cx + step * 20) + " " + std::to_string(cy + step * 10));
    }
    xdo("mouseup 1");
    int after[4] = {};
    EXPECT_TRUE(display::test::waitUntil(
        [&] { return rect(after) && after[0] == before[0] + 100 && after[1] == before[1] + 50; },
        5000))
        << "moved to " << after[0] << "," << after[1] << " from " << before[0] << "," << before[1];
    EXPECT_TRUE(x->running(pid)) << errors();
}

TEST_P(SampleFormWindow, DoubleClickOnTheCaptionMaximisesAndRestores) {
    int normal[4] = {};
    ASSERT_TRUE(rect(normal));
    std::string caption = std::to_string(normal[0] + 100) + " " + std::to_string(normal[1] + 8);
    xdo("mousemove " + caption + " click --repeat 2 --delay 80 1");
    int r[4] = {};
    EXPECT_TRUE(
        display::test::waitUntil([&] { return rect(r) && r[2] - r[0] >= 1024 && r[0] <= 0; }, 5000))
        << "not maximised: " << r[0] << "," << r[1] << " " << r[2] - r[0] << "x" << r[3] - r[1];
    xdo("mousemove 300 8 click --repeat 2 --delay 80 1");
    EXPECT_TRUE(display::test::waitUntil(
        [&] { return rect(r) && r[2] - r[0] == normal[2] - normal[0]; }, 5000))
        << "not restored";
}

TEST_P(SampleFormWindow, MenusOpenAndCloseTwoHundredTimesWhileTheScreenIsRead) {
    std::mt19937 pauses(20261216); // fixed seed: the same varied pauses on every run
    std::uniform_int_distribution<int> pause(0, 150);
    int r[4] = {};
    ASSERT_TRUE(rect(r)) << errors();
    for (int round = 0; round < 200; ++round) {
        xdo("key alt+h sleep " + seconds(pause(pauses)));
        x->grab(r[0], r[1], r[2] - r[0], r[3] - r[1]);
        xdo("key Escape sleep " + seconds(pause(pauses)) + " key Escape sleep " +
            seconds(pause(pauses)));
        ASSERT_TRUE(x->running(pid)) << "ended in round " << round << "\n" << errors();
    }
    EXPECT_EQ(errors().find("X Error"), std::string::npos) << errors();
    // The keyboard is still the form's: Alt+F4 reaches it and ends the program.
    xdo("key alt+F4");
    EXPECT_EQ(x->finish(pid, 10000), 0) << errors();
}

TEST_P(SampleFormWindow, TypedTextGoesToTheDesktopClipboardAndBack) {
    if (!display::test::onPath("xclip")) {
        GTEST_SKIP() << "xclip is not installed";
    }
    int r[4] = {};
    ASSERT_TRUE(rect(r)) << errors();
    // The Name box, in the window's own pixels at scale 1.
    xdo("mousemove " + std::to_string(r[0] + 223) + " " + std::to_string(r[1] + 63) + " click 1");
    const std::string typed = "a.b,c;d/e-f=g[h]i_notes.txt (\u00e4\u00f6) #1!";
    xdo("key ctrl+a");
    xdo("type --delay 20 '" + typed + "'");
    xdo("key ctrl+a ctrl+c");
    auto clipboard = [&] {
        return x->output("timeout 5 xclip -o -selection clipboard 2>/dev/null");
    };
    std::string seen;
    EXPECT_TRUE(display::test::waitUntil([&] { return (seen = clipboard()) == typed; }, 5000))
        << "clipboard holds '" << seen << "'";
    // Text another program copied comes in with Ctrl+V and replaces the selection.
    ASSERT_EQ(x->run("printf 'from outside' | timeout 5 xclip -i -selection clipboard"), 0);
    xdo("key ctrl+a ctrl+v sleep 0.2 key ctrl+a ctrl+c");
    EXPECT_TRUE(
        display::test::waitUntil([&] { return (seen = clipboard()) == "from outside"; }, 5000))
        << "clipboard holds '" << seen << "'";
    EXPECT_TRUE(x->running(pid)) << errors();
}

TEST_P(SampleFormWindow, ShowsTheSamePictureAsHeadless) {
    // The headless run pictures its whole screen and prints where the form stands on it (in
    // twips, 15 to the pixel at scale 1); the form's part of that picture is compared.
    fs::path png = work / "headless.png";
    const std::array<int, 2> place = runHeadless("--png " + png.string());
    ASSERT_FALSE(HasFailure());
    gdi::DecodedImage headless = gdi::decodeImageFile(png.string());
    ASSERT_TRUE(headless.pixels);
    gdi::Pixmap shown = windowPicture();
    const int left = place[0], top = place[1];
    ASSERT_LE(left + shown.width(), headless.pixels->width());
    ASSERT_LE(top + shown.height(), headless.pixels->height());
    gdi::Pixmap form(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            form.at(x, y) = headless.pixels->at(left + x, top + y);
        }
    }
    // The text box's caret blinks in the window; nothing else may differ.
    long differing = display::test::differingPixels(shown, form);
    EXPECT_GE(differing, 0);
    EXPECT_LE(differing, 40);
}

TEST_P(SampleFormWindow, TypedTextAndAnOpenDropDownLookAsHeadless) {
    // The name box has the keyboard when the form comes up; nine Tabs lead from it to the
    // colour combo box, whose drop-down Alt+Down opens as a popup window beside the form.
    fs::path typed = work / "typed.png", dropped = work / "dropped.png";
    auto form = runHeadless("--keys Bea --png " + typed.string() +
                            " --keys \"{TAB 9}%{DOWN}\" --png " + dropped.string());
    xdo("type --delay 30 Bea");
    expectSameAsHeadless(typed, form, display::test::atMostACaret);

    size_t windows = x->shownWindows().size();
    xdo("key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab alt+Down");
    EXPECT_TRUE(display::test::waitUntil([&] { return x->shownWindows().size() > windows; }, 5000))
        << "no drop-down window came up";
    // The caret went with the focus: the pictures are the same.
    expectSameAsHeadless(dropped, form, display::test::nothingDiffers);
    EXPECT_TRUE(x->running(pid)) << errors();
}

TEST_P(SampleFormWindow, OpenMenusLookAsHeadless) {
    // Alt+F would go to the Fast option's access key, which the form's controls take before
    // the menu bar: the Help menu opens with its own key, the File menu from the keyboard's
    // way into the menu bar (F10, then Down).
    fs::path help = work / "help.png", file = work / "file.png";
    auto form = runHeadless("--keys %h --png " + help.string() +
                            " --keys \"{ESC}{ESC}{F10}{DOWN}\" --png " + file.string());
    const size_t windows = x->shownWindows().size();
    auto menuShown = [&] {
        return display::test::waitUntil([&] { return x->shownWindows().size() > windows; }, 5000);
    };
    // The name box keeps the keyboard while a menu is open, and its caret may blink.
    xdo("key alt+h");
    EXPECT_TRUE(menuShown()) << "Alt+H opened no menu window";
    expectSameAsHeadless(help, form, display::test::atMostACaret);

    xdo("key --delay 50 Escape Escape F10 Down");
    EXPECT_TRUE(menuShown()) << "F10, Down opened no menu window";
    expectSameAsHeadless(file, form, display::test::atMostACaret);
    EXPECT_TRUE(x->running(pid)) << errors();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, SampleFormWindow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

} // namespace
