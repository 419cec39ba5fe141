/*
 * Checks the menu side of a Win32-style API without running a menu loop: building menus, finding
 * items by position or by command, changing them, and destroying them. Most tests build a fresh
 * FileMenu, make one change and compare what the query calls report. Handles are plain values, so
 * a test can keep one after its menu has gone and ask IsMenu about it. The last two tests add a
 * frame window, to pin down which menus a window owns.
 */
#include "platform/user/tests/UserTest.h"

namespace usertest {
namespace {

class MenuModelTest : public UserTest {};

// A File menu like the demonstration's: New, Open (greyed), a separator, Save As (checked), a
// nested Recent popup, Exit.
struct FileMenu {
    // These initialisers run before the constructor body, so all three handles exist by the time
    // one menu is hung under another.
    win::HMENU bar = win::CreateMenu();
    win::HMENU file = win::CreatePopupMenu();
    win::HMENU recent = win::CreatePopupMenu();

    FileMenu() {
        win::AppendMenuA(file, win::MF_STRING, 101, "&New\tCtrl+N");
        win::AppendMenuA(file, win::MF_STRING | win::MF_GRAYED, 102, "&Open");
        win::AppendMenuA(file, win::MF_SEPARATOR, 0, nullptr);
        win::AppendMenuA(file, win::MF_STRING | win::MF_CHECKED, 103, "Save &As..");
        win::AppendMenuA(recent, win::MF_STRING, 201, "&1 notes.txt");
        // With MF_POPUP the id argument carries the popup's handle, so this item has no command id
        // of its own.
        win::AppendMenuA(file, win::MF_POPUP, recent.value, "&Recent");
        win::AppendMenuA(file, win::MF_STRING, 104, "E&xit");
        // Hanging file under bar is what lets a lookup by command that starts at bar reach 101 to
        // 104, and 201 one level further down.
        win::AppendMenuA(bar, win::MF_POPUP, file.value, "&File");
    }
};

TEST_F(MenuModelTest, ItemsReportTheirStateIdAndText) {
    FileMenu m;
    // The separator and the Recent item count, while the item inside recent does not.
    EXPECT_EQ(win::GetMenuItemCount(m.file), 6);
    struct Case {
        int position;
        win::UINT id;
        win::UINT state;
        const char* text;
    };
    // Row 4 is the odd one: a popup item reports all ones as its id, and its state carries the
    // popup's item count above the low byte. Recent holds one item, hence 1 << 8 beside MF_POPUP.
    const Case cases[] = {
        {0, 101, win::MF_STRING, "&New\tCtrl+N"},
        {1, 102, win::MF_GRAYED, "&Open"},
        {2, 0, win::MF_SEPARATOR, ""},
        {3, 103, win::MF_CHECKED, "Save &As.."},
        {4, 0xFFFFFFFFu, (1u << 8) | win::MF_POPUP, "&Recent"},
        {5, 104, win::MF_STRING, "E&xit"},
    };
    for (const Case& c : cases) {
        win::UINT pos = static_cast<win::UINT>(c.position);
        EXPECT_EQ(win::GetMenuItemID(m.file, c.position), c.id) << c.position;
        EXPECT_EQ(win::GetMenuState(m.file, pos, win::MF_BYPOSITION), c.state) << c.position;
        char text[50];
        // The length leaves out the NUL. Building the string from it gives an empty text for the
        // separator, whatever the buffer held before.
        int length = win::GetMenuStringA(m.file, pos, text, sizeof text, win::MF_BYPOSITION);
        EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text) << c.position;
    }
    EXPECT_EQ(win::GetSubMenu(m.file, 4), m.recent);
    EXPECT_EQ(win::GetSubMenu(m.file, 0), win::HMENU{});
    // Positions run from 0 to 5. One past the end gives the same all-ones id as a popup item, so
    // the id alone cannot tell the two apart.
    EXPECT_EQ(win::GetMenuItemID(m.file, 6), 0xFFFFFFFFu);
    EXPECT_EQ(win::GetMenuState(m.file, 99, win::MF_BYPOSITION), 0xFFFFFFFFu);
}

TEST_F(MenuModelTest, CommandsAreFoundInNestedPopups) {
    FileMenu m;
    // The result is the state before the change, here 0 for unchecked. Item 201 is found by way of
    // bar, file and recent.
    EXPECT_EQ(win::CheckMenuItem(m.bar, 201, win::MF_BYCOMMAND | win::MF_CHECKED), 0u);
    EXPECT_EQ(win::GetMenuState(m.recent, 0, win::MF_BYPOSITION), win::MF_CHECKED);
    // Each call returns the earlier state: enabling the greyed item gives MF_GRAYED, and greying
    // it again gives 0.
    EXPECT_EQ(win::EnableMenuItem(m.bar, 102, win::MF_BYCOMMAND | win::MF_ENABLED), win::MF_GRAYED);
    EXPECT_EQ(win::EnableMenuItem(m.bar, 102, win::MF_BYCOMMAND | win::MF_GRAYED), 0u);
    // An unknown command gives all ones, distinct from the 0 of an item that was enabled.
    EXPECT_EQ(win::EnableMenuItem(m.bar, 999, win::MF_BYCOMMAND), 0xFFFFFFFFu);
    // Eight bytes hold seven characters and the NUL, so "&1 notes.txt" is cut and the length
    // returned is 7.
    char text[8];
    EXPECT_EQ(win::GetMenuStringA(m.bar, 201, text, sizeof text, win::MF_BYCOMMAND), 7);
    EXPECT_STREQ(text, "&1 note"); // cut to the buffer, with its NUL
}

TEST_F(MenuModelTest, DeleteDestroysThePopupRemoveKeepsIt) {
    FileMenu m;
    // RemoveMenu detaches the item and leaves its popup alive, so file can be appended again
    // below.
    EXPECT_TRUE(win::RemoveMenu(m.bar, 0, win::MF_BYPOSITION));
    EXPECT_TRUE(win::IsMenu(m.file));
    EXPECT_EQ(win::GetMenuItemCount(m.bar), 0);
    win::AppendMenuA(m.bar, win::MF_POPUP, m.file.value, "&File");
    // DeleteMenu destroys the popup as well, and the popups nested in it, so recent goes along
    // with file.
    EXPECT_TRUE(win::DeleteMenu(m.bar, 0, win::MF_BYPOSITION));
    EXPECT_FALSE(win::IsMenu(m.file));
    EXPECT_FALSE(win::IsMenu(m.recent));
    // A destroyed menu counts -1, while an empty one counts 0.
    EXPECT_EQ(win::GetMenuItemCount(m.file), -1);
    EXPECT_FALSE(win::DeleteMenu(m.bar, 0, win::MF_BYPOSITION));
}

TEST_F(MenuModelTest, ModifyMakesOwnerDrawnItemsWithItemDataAndKeepsTheirPopup) {
    FileMenu m;
    // The capture of a form's menu turns each item into an owner-drawn one in place.
    ASSERT_TRUE(win::ModifyMenuA(m.file, 4, win::MF_BYPOSITION | win::MF_OWNERDRAW | win::MF_POPUP,
                                 m.recent.value, win::LONG{31}));
    ASSERT_TRUE(win::ModifyMenuA(m.file, 1,
                                 win::MF_BYPOSITION | win::MF_OWNERDRAW | win::MF_MENUBARBREAK, 102,
                                 win::LONG{27}));
    // Both the old and the new item name this popup, so the replacement must not destroy it.
    EXPECT_TRUE(win::IsMenu(m.recent));
    win::MENUITEMINFOA info;
    // The mask selects the fields that the query fills in; the checks below need every one of
    // these bits.
    info.fMask =
        win::MIIM_TYPE | win::MIIM_DATA | win::MIIM_SUBMENU | win::MIIM_STATE | win::MIIM_ID;
    // The third argument is 1 for a lookup by position. The call for item 102 passes 0 and looks
    // up by command.
    ASSERT_TRUE(win::GetMenuItemInfoA(m.file, 4, 1, &info));
    EXPECT_EQ(info.fType, win::MFT_OWNERDRAW);
    EXPECT_EQ(info.dwItemData, 31u);
    EXPECT_EQ(info.hSubMenu, m.recent);
    ASSERT_TRUE(win::GetMenuItemInfoA(m.file, 102, 0, &info));
    EXPECT_EQ(info.fType, win::MFT_OWNERDRAW | win::MFT_MENUBARBREAK);
    EXPECT_EQ(info.fState, 0u); // the change enables the item
    EXPECT_EQ(info.dwItemData, 27u);
    EXPECT_EQ(win::GetMenuState(m.file, 1, win::MF_BYPOSITION),
              win::MF_OWNERDRAW | win::MF_MENUBARBREAK);
    // Replacing a popup item by a plain one destroys the popup it opened.
    ASSERT_TRUE(win::ModifyMenuA(m.file, 4, win::MF_BYPOSITION | win::MF_STRING, 300, "Plain"));
    EXPECT_FALSE(win::IsMenu(m.recent));
}

TEST_F(MenuModelTest, GetMenuItemInfoReadsTextIntoTheCallersBuffer) {
    FileMenu m;
    // The x's show up a missing NUL: the text would run on into them and the string compare would
    // fail.
    char buffer[32] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_TYPE;
    info.dwTypeData = buffer;
    // cch goes in as the buffer size, 32, and comes back as the text length without the NUL, 5 for
    // "&File".
    info.cch = sizeof buffer;
    ASSERT_TRUE(win::GetMenuItemInfoA(m.bar, 0, 1, &info));
    EXPECT_STREQ(buffer, "&File");
    EXPECT_EQ(info.cch, 5u);
    EXPECT_EQ(info.fType, win::MFT_STRING);
    EXPECT_FALSE(win::GetMenuItemInfoA(m.bar, 1, 1, &info));
}

TEST_F(MenuModelTest, StaleHandlesFailCleanly) {
    win::HMENU menu = win::CreatePopupMenu();
    EXPECT_TRUE(win::DestroyMenu(menu));
    EXPECT_FALSE(win::DestroyMenu(menu));
    EXPECT_FALSE(win::AppendMenuA(menu, win::MF_STRING, 1, "x"));
    EXPECT_EQ(win::GetMenuItemCount(menu), -1);
    EXPECT_FALSE(win::AppendMenuA(win::HMENU{0x12345678u}, win::MF_STRING, 1, "x"));
    win::HMENU popup = win::CreatePopupMenu();
    // A popup holding itself would make a search through nested popups endless, so the append is
    // refused.
    EXPECT_FALSE(win::AppendMenuA(popup, win::MF_POPUP, popup.value, "itself"));
    EXPECT_FALSE(win::AppendMenuA(popup, win::MF_POPUP, 0xDEADBEEFu, "no such popup"));
    // Neither refused append leaves an item behind.
    EXPECT_EQ(win::GetMenuItemCount(popup), 0);
}

TEST_F(MenuModelTest, MenuBarBelongsToItsWindowAndGoesWithIt) {
    FileMenu m;
    win::HWND frame = makeFrame("Menu", {100, 100, 500, 400}, win::WS_OVERLAPPEDWINDOW, m.bar);
    EXPECT_EQ(win::GetMenu(frame), m.bar);
    win::RECT item;
    ASSERT_TRUE(win::GetMenuItemRect(frame, m.bar, 0, &item));
    // Rectangles are in screen coordinates: the first title starts 4 pixels in from the frame's
    // left edge at 100 and 22 below its top.
    EXPECT_EQ(item.left, 104);
    EXPECT_EQ(item.top, 122);
    EXPECT_EQ(item.height(), 19);
    EXPECT_FALSE(win::GetMenuItemRect(frame, m.bar, 1, &item));
    // A popup that is not open has no rectangle.
    EXPECT_FALSE(win::GetMenuItemRect(frame, m.file, 0, &item));
    win::DestroyWindow(frame);
    EXPECT_FALSE(win::IsMenu(m.bar));
    EXPECT_FALSE(win::IsMenu(m.file));
}

TEST_F(MenuModelTest, SystemMenuIsTheWindowsOwnCopyWithItsCommands) {
    win::HWND frame = makeFrame("System", {100, 100, 400, 300}, win::WS_CAPTION | win::WS_SYSMENU);
    // Passing 0 asks for the window's own copy; asking again gives the same handle, so changes to
    // it last.
    win::HMENU system = win::GetSystemMenu(frame, 0);
    ASSERT_TRUE(system);
    EXPECT_EQ(win::GetSystemMenu(frame, 0), system);
    EXPECT_EQ(win::GetMenuItemCount(system), 7);
    EXPECT_EQ(win::GetMenuItemID(system, 6), win::SC_CLOSE);
    // A fixed window cannot be sized, minimised or maximised.
    EXPECT_EQ(win::GetMenuState(system, win::SC_SIZE, win::MF_BYCOMMAND) & win::MF_GRAYED,
              win::MF_GRAYED);
    EXPECT_EQ(win::GetMenuState(system, win::SC_CLOSE, win::MF_BYCOMMAND) & win::MF_GRAYED, 0u);
    win::AppendMenuA(system, win::MF_STRING, 46, "Added to System Menu");
    EXPECT_EQ(win::GetMenuItemCount(win::GetSystemMenu(frame, 0)), 8);
    // A nonzero second argument drops the copy and returns null. The next request builds a new one
    // with the 7 standard items, without the added eighth.
    EXPECT_FALSE(win::GetSystemMenu(frame, 1));
    EXPECT_FALSE(win::IsMenu(system));
    EXPECT_EQ(win::GetMenuItemCount(win::GetSystemMenu(frame, 0)), 7);
}

} // namespace
} // namespace usertest
