/*
 * Sends real window messages to a hooked form and checks three things: the events the host wrote
 * down, the messages that still reached the form's own procedure, and the procedure installed on
 * the window. Many tests count both events and received messages, since handling a message must
 * not swallow it. The later ones remove hooks in different orders, even from inside an event, and
 * end by checking that the original procedure is back.
 */
#include "menus/hook/FormHook.h"

#include "kit/WindowSubclass.h"
#include "kit/testkit/TinyBitmap.h"
#include "menus/hook/tests/HookFixture.h"
#include "platform/kernel/Module.h"

#include <memory>
#include <optional>

namespace menus::testing {
namespace {

using Events = std::vector<std::string>;

class FormHookTest : public HookFixture {};

TEST_F(FormHookTest, HookingReplacesTheProcedureAndUnhookingPutsItBack) {
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    EXPECT_TRUE(hook.hooked());
    EXPECT_TRUE(host.state().hooked);
    EXPECT_EQ(host.state().formWindow, form);
    EXPECT_NE(win::GetWindowLongA(form, win::GWL_WNDPROC), original);
    hook.unhook();
    EXPECT_FALSE(hook.hooked());
    EXPECT_FALSE(host.state().hooked);
    EXPECT_EQ(win::GetWindowLongA(form, win::GWL_WNDPROC), original);
    // A null window makes hook fail and return false.
    EXPECT_FALSE(hook.hook(win::HWND{}));
}

// The capture turns the bar's entries into owner-drawn ones before the form is hooked, so
// their first measure requests went unanswered: hooking has the bar measured again.
TEST_F(FormHookTest, HookingHasTheBarMeasuredThroughTheHook) {
    const win::HMENU bar = win::CreateMenu();
    // For an owner-drawn entry the last argument is item data, not text, so this entry's measure
    // requests refer to record 0.
    win::AppendMenuA(bar, win::MF_OWNERDRAW | win::MF_POPUP, win::CreatePopupMenu().value,
                     win::LONG{0});
    win::SetMenu(form, bar);
    win::RECT before, after;
    ASSERT_TRUE(win::GetMenuItemRect(form, bar, 0, &before));
    // Set only after the first layout, so the width can come in only through the hook. The check
    // compares the two widths, which keeps out whatever the system adds to an entry by itself.
    host.item(0).menuWidthx = 60;
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    ASSERT_TRUE(win::GetMenuItemRect(form, bar, 0, &after));
    EXPECT_EQ(after.width() - before.width(), 60);
}

TEST_F(FormHookTest, ACommandFromAControlRaisesNoClick) {
    // The event text gives owner menu, command and id in that order, so command 5 becomes
    // Click(2,5,9).
    host.item(5) = {.ownerMenu = 2, .menuId = 9};
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    // An lParam of 0 marks a command that comes from no control; this is the one message of the
    // four that raises an event.
    win::SendMessageA(form, win::WM_COMMAND, 5, 0);
    win::SendMessageA(form, win::WM_COMMAND, 5, 0x1234); // a control's notification
    win::SendMessageA(form, win::WM_COMMAND, 40000, 0);  // does not fit 16 signed bits
    win::SendMessageA(form, win::WM_COMMAND, 200, 0);    // no such record
    EXPECT_EQ(host.events, (Events{"Click(2,5,9)"}));
    EXPECT_EQ(receivedCount(win::WM_COMMAND), 4); // every one passed on
}

TEST_F(FormHookTest, SystemCommandsAboveTheSignedRangeRaiseNoClick) {
    host.item(7) = {.ownerMenu = 1, .menuId = 3};
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    win::SendMessageA(form, win::WM_SYSCOMMAND, 7, 0);
    // SC_RESTORE is 61728, above the limit of 32767, so no record is looked up for it.
    win::SendMessageA(form, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    EXPECT_EQ(host.events, (Events{"Click(1,7,3)"}));
    EXPECT_EQ(receivedCount(win::WM_SYSCOMMAND), 2);
}

TEST_F(FormHookTest, ClosingTheFormUnhooksItAndStillClosesIt) {
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    // windowProc unhooks before it passes the message on. The count of 1 below shows that the
    // form's procedure still got it, and got it once.
    win::SendMessageA(form, win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(hook.hooked());
    EXPECT_FALSE(host.state().hooked);
    EXPECT_EQ(receivedCount(win::WM_CLOSE), 1);
    EXPECT_FALSE(win::IsWindow(form)); // the default procedure destroyed it
    EXPECT_EQ(kit::WindowSubclass::routedWindowCount(), 0u);
}

TEST_F(FormHookTest, DestroyingTheFormUnhooksIt) {
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    // Destroying sends WM_DESTROY and then WM_NCDESTROY. The first already unhooks, so the second
    // has to find its way to the form without this hook.
    win::DestroyWindow(form);
    EXPECT_FALSE(hook.hooked());
    EXPECT_EQ(receivedCount(win::WM_DESTROY), 1);
    EXPECT_EQ(receivedCount(win::WM_NCDESTROY), 1);
    EXPECT_EQ(kit::WindowSubclass::routedWindowCount(), 0u);
}

// Another component's hook on the same form, and a second menu control: the messages reach
// every hook still installed and the form's own procedure, whatever order they leave in.
TEST_F(FormHookTest, HooksOfTwoComponentsLeaveInEitherOrder) {
    for (bool menuHookFirst : {true, false}) {
        SCOPED_TRACE(menuHookFirst ? "menu hook removed first" : "other hook removed first");
        // Both rounds share one host, so events of the first would be counted in the second.
        host.events.clear();
        host.item(5) = {.ownerMenu = 2, .menuId = 9};
        int otherSaw = 0;
        kit::WindowSubclass other;
        FormHook hook(host);
        // The menu hook goes in first and the other on top of it, so the other sees each message
        // earlier. Removing the menu hook first therefore takes a link out from under one still in
        // use.
        ASSERT_TRUE(hook.hook(form));
        ASSERT_TRUE(other.install(form, [&](win::HWND, win::UINT msg, win::WPARAM w, win::LPARAM l,
                                            const kit::WindowSubclass::Next& next) {
            otherSaw += msg == win::WM_COMMAND ? 1 : 0;
            return next(msg, w, l);
        }));
        // Drops what the form received during hooking and in the round before, so the count of 2
        // covers just the two commands below.
        received().clear();
        win::SendMessageA(form, win::WM_COMMAND, 5, 0);
        if (menuHookFirst) {
            hook.unhook();
        } else {
            other.remove();
        }
        win::SendMessageA(form, win::WM_COMMAND, 5, 0);
        // With the menu hook gone after the first command there is 1 Click while the other hook
        // saw 2. In the second round it is the reverse: 2 Clicks, and the other saw 1.
        EXPECT_EQ(host.events.size(), menuHookFirst ? 1u : 2u);
        EXPECT_EQ(otherSaw, menuHookFirst ? 2 : 1);
        EXPECT_EQ(receivedCount(win::WM_COMMAND), 2);
        if (menuHookFirst) {
            other.remove();
        } else {
            hook.unhook();
        }
        // Checked once both are gone. It also gives the next round an unhooked form to start from.
        EXPECT_EQ(win::GetWindowLongA(form, win::GWL_WNDPROC), original);
    }
}

TEST_F(FormHookTest, TwoMenuControlsOnOneFormBothSeeTheMessages) {
    TestMenuHost second;
    host.item(5) = {.ownerMenu = 2, .menuId = 9};
    // Same command number but another owner and id, so the event text shows which control
    // answered.
    second.item(5) = {.ownerMenu = 4, .menuId = 1};
    auto a = std::make_unique<FormHook>(host);
    auto b = std::make_unique<FormHook>(second);
    ASSERT_TRUE(a->hook(form));
    ASSERT_TRUE(b->hook(form));
    win::SendMessageA(form, win::WM_COMMAND, 5, 0);
    // The older hook lies below the newer one; taking it out must leave the newer one joined to
    // the form's procedure.
    a.reset(); // the older control ends first
    win::SendMessageA(form, win::WM_COMMAND, 5, 0);
    EXPECT_EQ(host.events, (Events{"Click(2,5,9)"}));
    EXPECT_EQ(second.events, (Events{"Click(4,5,1)", "Click(4,5,1)"}));
    EXPECT_EQ(receivedCount(win::WM_COMMAND), 2);
    b.reset();
    EXPECT_EQ(win::GetWindowLongA(form, win::GWL_WNDPROC), original);
}

// A Click handler that unloads the control: the command still reaches the form.
TEST_F(FormHookTest, AControlEndedByItsOwnEventStillPassesTheMessageOn) {
    host.item(5) = {.ownerMenu = 2, .menuId = 9};
    auto hook = std::make_unique<FormHook>(host);
    ASSERT_TRUE(hook->hook(form));
    // The handler destroys the hook while its windowProc is still running. Only the Route, held by
    // shared pointers in the handler and in windowProc, outlives it and knows how to pass the
    // message on.
    host.onEvent = [&] { hook.reset(); };
    win::SendMessageA(form, win::WM_COMMAND, 5, 0);
    // Shows that the handler really ran; without that the checks below would prove little.
    EXPECT_FALSE(hook);
    EXPECT_EQ(receivedCount(win::WM_COMMAND), 1);
    EXPECT_EQ(win::GetWindowLongA(form, win::GWL_WNDPROC), original);
}

TEST_F(FormHookTest, AMeasureRequestForAMenuReachesTheFormWithWParamOne) {
    // Kind 1 with no width or height set yet: the menu request comes back with the least size, 130
    // by 20.
    host.state().currentMenuKind = 1;
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    win::MEASUREITEMSTRUCT menu{.CtlType = win::ODT_MENU};
    win::MEASUREITEMSTRUCT list{.CtlType = win::ODT_LISTBOX, .itemHeight = 13};
    {
        // lParam carries a token that windowProc turns back into a pointer. SendMessage returns
        // only after handling, so the loan can end with this block.
        win::LentPointer<win::MEASUREITEMSTRUCT> lent(&menu);
        win::SendMessageA(form, win::WM_MEASUREITEM, 0, lent.token());
    }
    {
        win::LentPointer<win::MEASUREITEMSTRUCT> lent(&list);
        win::SendMessageA(form, win::WM_MEASUREITEM, 0, lent.token());
    }
    // An assertion that stops the test, because the next line indexes the second message from the
    // end.
    ASSERT_EQ(receivedCount(win::WM_MEASUREITEM), 2);
    // The hook changes wParam to 1 for the menu request before passing it on; the list box request
    // keeps its 0.
    EXPECT_EQ(received()[received().size() - 2].wParam, 1u);
    EXPECT_EQ(received().back().wParam, 0u);
    EXPECT_EQ(menu.itemWidth, 130u);
    EXPECT_EQ(menu.itemHeight, 20u);
    EXPECT_EQ(list.itemHeight, 13u); // not ours to measure
}

// Draw requests of the form's own owner-drawn controls are theirs: only menus are painted.
TEST_F(FormHookTest, OnlyMenuDrawRequestsArePainted) {
    host.item(6) = {.menuCaption = "Open", .menuIcon = kNoIcon, .menuColor = 0};
    host.state().currentMenuKind = 1;
    FormHook hook(host);
    ASSERT_TRUE(hook.hook(form));
    // A background the painting does not use at the tested pixel, so finding it there afterwards
    // means nothing was painted.
    const win::COLORREF magenta = win::RGB(255, 0, 255);
    for (win::UINT type : {win::ODT_BUTTON, win::ODT_LISTBOX, win::ODT_MENU}) {
        testkit::TinyBitmap bitmap(80, 20, magenta);
        win::DRAWITEMSTRUCT dis;
        dis.CtlType = type;
        dis.hDC = bitmap.dc;
        dis.rcItem = {0, 0, 80, 20};
        // All three requests name the same record, so the control type alone decides whether it is
        // painted.
        dis.itemData = 6;
        received().clear();
        {
            win::LentPointer<win::DRAWITEMSTRUCT> lent(&dis);
            win::SendMessageA(form, win::WM_DRAWITEM, 0, lent.token());
        }
        EXPECT_EQ(receivedCount(win::WM_DRAWITEM), 1) << type;
        // Reads as "untouched exactly when this is no menu", so it fails both for a menu left
        // unpainted and for a control painted over.
        EXPECT_EQ(bitmap.at(40, 1) == magenta, type != win::ODT_MENU) << type;
    }
}

TEST_F(FormHookTest, IsThisVBByTheMainModulesName) {
    // The module path is shared by the whole process and is put back at the end. The loop uses
    // EXPECT, since a failing ASSERT would return before that.
    const std::string saved = win::mainModulePath();
    // The name starts after the last backslash or colon and must match as a whole, whatever its
    // case. So A:VB.EXE counts, while a folder called VB.EXE and the name XVB.EXE do not.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\FORMWORK\\VB.EXE", true},
        {"C:\\TOOLS\\Vb32.Exe", true},
        {"D:\\VB5\\VB5.EXE", true},
        {"C:\\VB5CCE.EXE", true},
        {"vb.exe", true},
        {"A:VB.EXE", true},
        {"C:\\FORMWORK\\FORMRUN.EXE", false},
        {"C:\\VB.EXE\\DEMO.EXE", false},
        {"C:\\FORMWORK\\XVB.EXE", false},
        {"C:\\VB6.EXE", false},
    };
    for (const auto& [path, expected] : cases) {
        win::setMainModulePath(path);
        EXPECT_EQ(FormHook::isThisVB(), expected) << path;
    }
    win::setMainModulePath(saved);
}

} // namespace
} // namespace menus::testing
