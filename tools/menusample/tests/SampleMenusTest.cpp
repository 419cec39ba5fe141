// The sample's status line shows a chosen command's caption as text, without the menu's
// access-key markers.

#include "tools/menusample/SampleMenus.h"

#include "tools/menusample/SampleWindow.h"

#include <gtest/gtest.h>

namespace {

// Besides plain markers, the cases cover a doubled "&", three in a row, a final "&" that marks
// nothing, and empty text. The caption is added to a failure's message to tell which case broke.
TEST(SampleMenusTest, CaptionsLoseTheirAccessKeyMarkers) {
    const struct {
        const char* caption;
        const char* plain;
    } cases[] = {
        {"&New", "New"},
        {"E&xit", "Exit"},
        {"Save && E&xit", "Save & Exit"},
        {"&&&Both", "&Both"},
        {"Red", "Red"},
        {"Trailing &", "Trailing &"},
        {"&1 readme.txt", "1 readme.txt"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menusample::plainCaption(c.caption), c.plain) << c.caption;
    }
}

// Commands are sent straight to the window, without opening a menu. The session is reset before
// and after so that no window state passes between tests.
TEST(SampleMenusTest, TheStatusLineNamesTheCommandWithoutMarkers) {
    user::resetHeadlessSession({800, 600});
    win::HWND window = menusample::createSampleWindow(10, 10);
    ASSERT_TRUE(window);
    const std::pair<win::UINT, const char*> chosen[] = {
        {menusample::kNew, "Last command: 100 New"},
        {menusample::kRecent2, "Last command: 111 2 notes.txt"},
        {menusample::kProperties, "Last command: 400 Properties"},
    };
    for (const auto& [command, line] : chosen) {
        // SendMessageA returns after the handler has run, so the status line can be checked at
        // once.
        win::SendMessageA(window, win::WM_COMMAND, command, 0);
        EXPECT_EQ(menusample::statusLine(), line);
    }
    win::DestroyWindow(window);
    user::resetHeadlessSession({800, 600});
}

} // namespace
