// The sample program in a real window on a private X server, driven with xdotool: menu help
// replaces "Ready" in the status bar while a menu is open and "Ready" comes back when it closes,
// and Run fills the percent bar and empties it at the end.

#include "platform/display/tests/XSession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using display::test::XSession;
namespace fs = std::filesystem;

constexpr const char* kTitle = "Status bar sample";
constexpr uint32_t kFloodRgb = 0xFF0000; // the bar's default FloodColor, red

std::string binary(const char* name) {
    return std::string(FORMWORK_TEST_BINARY_DIR) + "/bin/" + name;
}

class StatusBarWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display::test::onPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        x = XSession::start(1024, 768, false);
        if (!x) {
            GTEST_SKIP() << "Xvfb is not available";
        }
        work = fs::temp_directory_path() / ("fw_statusbar_window_" + std::to_string(getpid()));
        fs::create_directories(work);
        const std::string root = "FORMWORK_ROOT=" + (work / "root").string();
        ASSERT_EQ(x->finish(x->spawn({binary("fwroot")}, {root}), 60000), 0);
        pid = x->spawn({binary("tallysample"), std::string(FORMWORK_TEST_SOURCE_DIR) +
                                                   "/statusbar/samples/statusbar.form"},
                       {root, "FORMWORK_DISPLAY=window"}, (work / "err").string());
        window = x->waitForWindow(kTitle, 30000);
        ASSERT_NE(window, 0u) << "no window named " << kTitle << "\n" << errors();
        ASSERT_TRUE(x->windowRect(window, r));
        // "Ready" as the program first shows it: text on the area's colour, the same in two
        // looks a moment apart.
        std::vector<uint32_t> last;
        ASSERT_TRUE(display::test::waitUntil(
            [&] {
                std::vector<uint32_t> now = messageArea();
                const bool settled = now == last && std::set(now.begin(), now.end()).size() > 1;
                last = std::move(now);
                return settled;
            },
            10000, 200))
            << errors();
        ready = last;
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
    // The left part of the message area, 120 by 12 pixels, a few pixels above the window's
    // bottom edge (the strip is the last 23 rows of the client area at scale 1).
    std::vector<uint32_t> messageArea() {
        gdi::Pixmap p = x->grab(r[0] + 16, r[3] - 22, 120, 12);
        std::vector<uint32_t> out;
        for (int y = 0; y < p.height(); ++y) {
            for (int xx = 0; xx < p.width(); ++xx) {
                out.push_back(p.at(xx, y) & 0xFFFFFF);
            }
        }
        return out;
    }
    bool floodShows() {
        for (uint32_t pixel : messageArea()) {
            if (pixel == kFloodRgb) {
                return true;
            }
        }
        return false;
    }
    void xdo(const std::string& args) { ASSERT_EQ(x->run("xdotool " + args), 0) << args; }

    std::unique_ptr<XSession> x;
    fs::path work;
    pid_t pid = -1;
    unsigned long window = 0;
    int r[4] = {};
    std::vector<uint32_t> ready;
};

TEST_F(StatusBarWindow, MenuHelpReplacesReadyWhileTheMenuIsOpen) {
    for (int round = 0; round < 3; ++round) {
        xdo("key alt+f");
        EXPECT_TRUE(display::test::waitUntil([&] { return messageArea() != ready; }, 5000))
            << "round " << round << ": no help shown\n"
            << errors();
        xdo("key Down Down");
        xdo("key Escape Escape");
        EXPECT_TRUE(display::test::waitUntil([&] { return messageArea() == ready; }, 5000))
            << "round " << round << ": Ready did not come back\n"
            << errors();
    }
    EXPECT_TRUE(x->running(pid)) << errors();
}

TEST_F(StatusBarWindow, RunFillsThePercentBarAndEmptiesItAtTheEnd) {
    EXPECT_FALSE(floodShows());
    xdo("key space"); // Run has the focus
    EXPECT_TRUE(display::test::waitUntil([&] { return floodShows(); }, 5000)) << "no percent bar\n"
                                                                              << errors();
    EXPECT_TRUE(display::test::waitUntil([&] { return !floodShows(); }, 10000))
        << "the percent bar stayed\n"
        << errors();
    xdo("key alt+F4");
    EXPECT_EQ(x->finish(pid, 10000), 0) << errors();
}

} // namespace
