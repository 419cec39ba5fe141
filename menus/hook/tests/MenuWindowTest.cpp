// The owner-draw menu control on a form in a real window on a private X server, driven with
// xdotool as a user drives it: the menus opened by keyboard and by mouse, the help texts that
// arrive while the selection moves, and the Click events of chosen entries, read back from what
// formrun prints.

#include "platform/display/tests/XSession.h"
#include "platform/gdi/ImageFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using display::test::XSession;
namespace fs = std::filesystem;

constexpr const char* kTitle = "Owner-drawn menus";

std::string binary(const char* name) {
    return std::string(FORMWORK_TEST_BINARY_DIR) + "/bin/" + name;
}

std::string menuForm() {
    return std::string(FORMWORK_TEST_SOURCE_DIR) + "/menus/hook/tests/forms/menuhost.form";
}

std::vector<std::string> lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display::test::onPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        x = XSession::start(1024, 768, false);
        if (!x) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        work = fs::temp_directory_path() / ("fw_menuwindow_" + std::to_string(getpid()));
        fs::create_directories(work);
        root = "FORMWORK_ROOT=" + (work / "root").string();
        ASSERT_EQ(x->finish(x->spawn({binary("fwroot")}, {root}), 60000), 0);
        const std::string command = "exec " + binary("formrun") + " " + menuForm() +
                                    " --events > " + (work / "events").string();
        pid = x->spawn({"/bin/sh", "-c", command}, {root, "FORMWORK_DISPLAY=window"},
                       (work / "err").string());
        window = x->waitForWindow(kTitle, 30000);
        ASSERT_NE(window, 0u) << "no window named " << kTitle << "\n" << errors();
        ASSERT_TRUE(x->windowRect(window, frame));
        ASSERT_TRUE(display::test::waitUntil([&] { return !events().empty(); }, 5000));
        // Keys go to the window once it has the keyboard and has painted (its picture stops
        // changing).
        EXPECT_TRUE(display::test::waitUntil([&] { return x->keyboardWindow() == window; }, 5000));
        gdi::Pixmap last = picture();
        display::test::waitUntil(
            [&] {
                gdi::Pixmap now = picture();
                const bool same = display::test::differingPixels(now, last) == 0;
                last = std::move(now);
                return same;
            },
            5000, 100);
    }

    gdi::Pixmap picture() {
        return x->grab(frame[0], frame[1], frame[2] - frame[0], frame[3] - frame[1]);
    }

    void TearDown() override {
        x.reset();
        if (!work.empty()) {
            fs::remove_all(work);
        }
    }

    std::string errors() {
        std::ifstream in(work / "err");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> events() { return lines(work / "events"); }

    // Waits until an event line that starts with `start` has been printed after line `from`;
    // its index, or -1.
    int waitForEvent(const std::string& start, size_t from = 0) {
        int found = -1;
        display::test::waitUntil(
            [&] {
                const std::vector<std::string> all = events();
                for (size_t i = from; i < all.size(); ++i) {
                    if (all[i].rfind(start, 0) == 0) {
                        found = static_cast<int>(i);
                        return true;
                    }
                }
                return false;
            },
            5000);
        return found;
    }

    void xdo(const std::string& args) { ASSERT_EQ(x->run("xdotool " + args), 0) << args; }
    // A point of the window, in its own pixels.
    std::string at(int dx, int dy) {
        return std::to_string(frame[0] + dx) + " " + std::to_string(frame[1] + dy);
    }
    void screenshot(const std::string& name) {
        if (const char* keep = std::getenv("FORMWORK_KEEP_SCREENSHOTS")) {
            gdi::savePng(picture(), (fs::path(keep) / (name + ".png")).string());
        }
    }

    std::unique_ptr<XSession> x;
    fs::path work;
    std::string root;
    pid_t pid = -1;
    unsigned long window = 0;
    int frame[4] = {};
};

// The menu bar's entries, in the window's pixels at scale 1: below the caption, "File" from
// the left edge, "Edit" and "Format" after it.
constexpr int kBarY = 30;
constexpr int kFileX = 16;
constexpr int kEditX = 50;
constexpr int kFormatX = 90;

TEST_F(MenuWindow, TheKeyboardMovesTheHelpTextsAndChoosesByMnemonic) {
    // F10 selects the bar's first entry, Down opens its menu.
    xdo("key F10 Down");
    ASSERT_GE(waitForEvent("event Plumet1.MenuHelp(0,0,3,\"Opens a file\")"), 0) << errors();
    screenshot("file_by_keyboard");
    const size_t opened = events().size();
    xdo("key Down");
    const int save = waitForEvent("event Plumet1.MenuHelp(0,1,4,\"Saves the file\")", opened);
    ASSERT_GE(save, 0);
    xdo("key Down");
    const int exit = waitForEvent("event Plumet1.MenuHelp(0,3,6,\"Ends the program\")",
                                  static_cast<size_t>(save));
    ASSERT_GT(exit, save); // the separator is skipped, in order
    // The mnemonic of an owner-drawn entry reaches the control, which reports the entry
    // (its menu, position and record) and has the menu carry it out.
    // A title's letter (Edit) typed in the open menu chooses nothing in it.
    const size_t before = events().size();
    xdo("key e sleep 0.3 key s");
    EXPECT_GE(waitForEvent("event Plumet1.Click(0,1,4)", before), 0);
    EXPECT_GE(waitForEvent("event mnuSave.Click()", before), 0);
    int clicks = 0;
    for (const std::string& line : events()) {
        clicks += line.find(".Click(") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(clicks, 2) << testing::PrintToString(events());
    EXPECT_TRUE(x->running(pid)) << errors();
    // Closing the hooked form still closes it: the program ends normally.
    xdo("key alt+F4");
    EXPECT_EQ(x->finish(pid, 10000), 0) << errors();
}

TEST_F(MenuWindow, TwoTitlesWithOneLetterOpenTheLaterMenu) {
    // "&File" and "&Format" share F: Alt+F opens Format, whose first entry is selected.
    xdo("key alt+f");
    EXPECT_GE(waitForEvent("event Plumet1.MenuHelp(2,0,11,\"Bold text\")"), 0)
        << errors() << testing::PrintToString(events());
    screenshot("format_by_alt_f");
    for (const std::string& line : events()) {
        EXPECT_EQ(line.find("Opens a file"), std::string::npos) << "File opened";
    }
    xdo("key Escape Escape");
}

TEST_F(MenuWindow, TheMouseOpensAMenuAndClicksAnEntry) {
    // Resting on a bar entry reports it; leaving the bar clears the help text.
    xdo("mousemove " + at(kFormatX, kBarY));
    EXPECT_GE(waitForEvent("event Plumet1.MenuHelp(2,0,0,\"\")"), 0) << errors();
    screenshot("format_hot");
    const size_t rested = events().size();
    xdo("mousemove " + at(200, 150));
    EXPECT_GE(waitForEvent("event Plumet1.MenuHelp(-1,-1,-1,\"\")", rested), 0);

    xdo("mousemove " + at(kEditX, kBarY) + " click 1");
    ASSERT_GE(waitForEvent("event Plumet1.MenuHelp(1,0,0,\"\")", rested), 0);
    const size_t opened = events().size();
    // The Edit menu's 35-pixel entries: Copy first, under the bar.
    xdo("mousemove " + at(kEditX + 30, kBarY + 30));
    ASSERT_GE(waitForEvent("event Plumet1.MenuHelp(1,0,8,\"Copies the selection\")", opened), 0);
    screenshot("edit_by_mouse");
    const size_t selected = events().size();
    xdo("click 1");
    const int copy = waitForEvent("event mnuCopy.Click()", selected);
    EXPECT_GE(copy, 0);
    // The form numbers its commands from 100 up; the control's Click for a command names the
    // record of that number, and there is none beyond the 101 records loading made.
    const std::vector<std::string> all = events();
    for (size_t i = selected; i < static_cast<size_t>(std::max(copy, 0)); ++i) {
        EXPECT_EQ(all[i].find("Plumet1.Click"), std::string::npos) << all[i];
    }
    EXPECT_TRUE(x->running(pid)) << errors();
}

} // namespace
