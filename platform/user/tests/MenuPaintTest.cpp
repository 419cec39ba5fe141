/*
 * Lets the platform draw frames and menus, then reads pixels back from a screen capture, so that a
 * wrong edge, highlight or glyph size fails as a colour or a count. The fixture shows a frame with
 * a File popup and pumps messages, so painting is done before the first probe. An open menu runs
 * its own loop, so it is probed from the idle handler, which returns true to keep that loop going
 * and false to let the menu be cancelled.
 */
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/Screen.h"
#include "platform/user/Surfaces.h"
#include "platform/user/tests/UserTest.h"

#include <cstdlib>

namespace usertest {
namespace {

// Pixel probes of menus as the platform draws them, in the classic scheme.
class MenuPaintTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The scheme is set before the frame exists, so its first painting already uses these
        // colours.
        win::setColorScheme(win::ColorScheme::Classic);
        bar = win::CreateMenu();
        file = win::CreatePopupMenu();
        win::AppendMenuA(file, win::MF_STRING, 1, "&New\tCtrl+N");
        win::AppendMenuA(file, win::MF_STRING | win::MF_GRAYED, 2, "&Open");
        win::AppendMenuA(file, win::MF_SEPARATOR, 0, nullptr);
        win::AppendMenuA(file, win::MF_STRING | win::MF_CHECKED, 3, "Save &As");
        win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
        frame = makeFrame("Paint", {100, 100, 400, 300}, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE,
                          bar);
        pump();
    }

    // The colour of a screen pixel as the screen shows it.
    win::COLORREF screenPixel(int x, int y) {
        // Every call captures the whole screen. Code that reads many pixels should take one
        // capture and reuse it, as the scale test does.
        auto screen = user::captureScreen();
        return gdi::toColorRef(screen->at(x, y));
    }

    void dump(const char* name) {
        // Without the environment variable this does nothing; with it, the picture goes into the
        // directory it names.
        if (const char* dir = std::getenv("FORMWORK_TEST_PNG_DIR")) {
            user::saveScreenPng(std::string(dir) + "/" + name + ".png");
        }
    }

    win::HMENU bar, file;
    win::HWND frame;
};

TEST_F(MenuPaintTest, FrameShowsCaptionBarAndClientInTheirColours) {
    dump("frame");
    // The frame's top is at 100, so y 110 falls in the caption and y 130 in the menu bar, where x
    // 300 is well right of the single title.
    EXPECT_EQ(screenPixel(200, 110), win::GetSysColor(win::COLOR_ACTIVECAPTION));
    EXPECT_EQ(screenPixel(300, 130), win::GetSysColor(win::COLOR_MENU));
    EXPECT_EQ(screenPixel(200, 200), win::GetSysColor(win::COLOR_WINDOW));
    // The raised outer edge: light top-left, dark shadow bottom-right.
    EXPECT_EQ(screenPixel(100, 200), win::GetSysColor(win::COLOR_3DLIGHT));
    // The right edge is exclusive: a frame from 100 to 400 has its last column at 399.
    EXPECT_EQ(screenPixel(399, 200), win::GetSysColor(win::COLOR_3DDKSHADOW));
    // The new frame takes the activation, and pump() then lets the first one repaint its caption
    // as inactive.
    win::HWND other = makeFrame("Other", {600, 100, 700, 200});
    pump();
    EXPECT_EQ(win::GetActiveWindow(), other);
    EXPECT_EQ(screenPixel(200, 110), win::GetSysColor(win::COLOR_INACTIVECAPTION));
}

TEST_F(MenuPaintTest, OpenPopupHighlightsTheSelectedItemAndShowsItsBorder) {
    win::RECT item{}, popupFirst{}, popupSecond{};
    win::GetMenuItemRect(frame, bar, 0, &item);
    // The click is handled once pump() runs below, when the idle handler is already in place.
    user::script::click({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    bool probed = false;
    // Probe once the highlight has moved onto the first item, before the menu is cancelled.
    std::vector<win::COLORREF> probes;
    // The first idle call reads the rectangles and moves the pointer. The probes must wait for the
    // second, because the highlight follows only after the loop has handled that move.
    user::setIdleHandler([&] {
        if (!probed) {
            probed = true;
            win::GetMenuItemRect(frame, file, 0, &popupFirst);
            win::GetMenuItemRect(frame, file, 1, &popupSecond);
            user::script::mouseMove({popupFirst.left + 30, popupFirst.top + 5});
            return true;
        }
        if (probes.empty()) {
            dump("popup");
            // Close to the right edge and the top of the item, the probe meets background and not
            // text.
            probes.push_back(screenPixel(popupFirst.right - 3, popupFirst.top + 2));
            probes.push_back(screenPixel(popupSecond.right - 3, popupSecond.top + 2));
            probes.push_back(screenPixel(item.left, item.top)); // sunken edge of the open title
            probes.push_back(
                screenPixel(popupFirst.left - 3, popupFirst.top)); // popup's outer edge
        }
        return false;
    });
    pump();
    user::setIdleHandler(nullptr);
    // If the menu ended before the second idle call, probes would be empty and the indexing below
    // out of range.
    ASSERT_EQ(probes.size(), 4u);
    // The popup's border takes three pixels, which is also why the edge probe sits at
    // popupFirst.left - 3.
    EXPECT_EQ(popupFirst.top, item.bottom + 3);
    EXPECT_EQ(probes[0], win::GetSysColor(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(probes[1], win::GetSysColor(win::COLOR_MENU));
    EXPECT_EQ(probes[2], win::GetSysColor(win::COLOR_3DSHADOW));
    EXPECT_EQ(probes[3], win::GetSysColor(win::COLOR_3DLIGHT));
}

// The check mark and the sub-menu arrow follow the display scale: at scale 2 each covers about
// four times the pixels it covers at scale 1.
TEST_F(MenuPaintTest, CheckMarkAndSubMenuArrowFollowTheDisplayScale) {
    win::HMENU more = win::CreatePopupMenu();
    win::AppendMenuA(more, win::MF_STRING, 9, "Inner");
    // Opens a context menu at the given scale and counts text-coloured pixels, for the check mark
    // in the left column of item 0 and for the arrow in the right column of item 1.
    auto markPixels = [&](double scale) {
        win::setDisplayScale(scale);
        win::HMENU context = win::CreatePopupMenu();
        win::AppendMenuA(context, win::MF_STRING | win::MF_CHECKED, 7, "Checked");
        win::AppendMenuA(context, win::MF_POPUP, more.value, "More");
        // A count cannot be negative, so -1 marks "not measured yet" and keeps the handler from
        // measuring twice.
        std::pair<int, int> counts{-1, -1};
        user::setIdleHandler([&] {
            if (counts.first < 0) {
                auto screen = user::captureScreen();
                win::COLORREF ink = win::GetSysColor(win::COLOR_MENUTEXT);
                auto count = [&](int index, bool left) {
                    win::RECT r{};
                    win::GetMenuItemRect(frame, context, index, &r);
                    // The searched column grows with the scale, 18 pixels at 1 and 36 at 2, so a
                    // larger glyph still fits in it.
                    int column = static_cast<int>(18 * scale);
                    int from = left ? r.left : r.right - column, to = from + column;
                    int n = 0;
                    for (int y = r.top; y < r.bottom; ++y) {
                        for (int x = from; x < to; ++x) {
                            n += gdi::toColorRef(screen->at(x, y)) == ink;
                        }
                    }
                    return n;
                };
                counts = {count(0, true), count(1, false)};
                // Escape is only queued here; returning true keeps the loop running to handle it.
                user::script::press(win::VK_ESCAPE);
                return true;
            }
            return false;
        });
        // This returns after the menu has closed, so counts is filled by then.
        win::TrackPopupMenu(context, win::TPM_RETURNCMD, 300, 300, 0, frame, nullptr);
        user::setIdleHandler(nullptr);
        // Detaching the item first keeps DestroyMenu from destroying more, which the next call
        // uses again.
        win::RemoveMenu(context, 1, win::MF_BYPOSITION);
        win::DestroyMenu(context);
        return counts;
    };
    auto one = markPixels(1);
    auto two = markPixels(2);
    // The scale outlives the menus, so it is put back for whatever runs next.
    win::setDisplayScale(1);
    win::DestroyMenu(more);
    EXPECT_EQ(one.second, 16); // 7 + 5 + 3 + 1
    EXPECT_GT(one.first, 15);
    // Three leaves room for rounding below the ideal four: an arrow of 16 pixels must reach 48.
    EXPECT_GE(two.first, 3 * one.first);
    EXPECT_GE(two.second, 3 * one.second);
}

} // namespace
} // namespace usertest
