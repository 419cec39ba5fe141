/*
 * Checks message boxes while they are on screen. MessageBoxA calls the installed answerer with a
 * request carrying the box window, its texts and its default button; a button id returned from
 * there becomes the answer, while 0 leaves the decision to the scripted keys and clicks. What
 * holds only while the box is up, such as its position, its pixels and the disabled owner, is read
 * inside the answerer and compared after the call returns. The answerer is shared state that stays
 * installed until it is replaced or cleared. The button choice and the owner guard are also tested
 * directly.
 */
#include "platform/gdi/PixelOps.h"
#include "platform/user/Desktop.h"
#include "platform/user/ModalDisable.h"
#include "platform/user/Screenshots.h"
#include "platform/user/tests/UserTest.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace usertest {
namespace {

class MessageBoxTest : public UserTest {
protected:
    void TearDown() override {
        // Answerers capture locals of a test body by reference, and those are gone once the body
        // returns, so none may stay installed into the next test.
        user::setMessageBoxAnswerer(nullptr);
        UserTest::TearDown();
    }

    // Runs a box whose keys or clicks are scripted once it is up; returns its answer.
    int runWith(win::HWND owner, win::UINT type, std::function<void(win::HWND box)> script) {
        win::HWND box;
        user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
            box = r.box;
            script(r.box);
            // 0 is no button id, so the box stays open for the scripted input: with Return
            // scripted on a Yes/No box whose default is No, MessageBoxA returns IDNO.
            return 0;
        });
        return win::MessageBoxA(owner, "Text", "Title", type);
    }
};

// FORMWORK_SCALE=2 while it lives; what was set before comes back.
class ScaleTwo {
public:
    ScaleTwo() {
        // The value is copied into a string before setenv runs, because setenv may invalidate the
        // pointer getenv gave.
        if (const char* v = std::getenv("FORMWORK_SCALE")) {
            saved_ = v;
        }
        setenv("FORMWORK_SCALE", "2", 1);
    }
    ~ScaleTwo() {
        if (saved_) {
            setenv("FORMWORK_SCALE", saved_->c_str(), 1);
        } else {
            unsetenv("FORMWORK_SCALE");
        }
    }
    ScaleTwo(const ScaleTwo&) = delete;
    ScaleTwo& operator=(const ScaleTwo&) = delete;

private:
    // Holds no value when the variable was not set; an empty string means it was set to nothing.
    std::optional<std::string> saved_;
};

// Walks the child windows from the top of the z-order and puts each label in front of those
// already found, which reverses the walk. For a Yes/No box the walk meets No first and then Yes,
// so the result reads &Yes, &No.
std::vector<std::string> buttonLabels(win::HWND box) {
    std::vector<std::string> labels;
    for (win::HWND b = win::GetWindow(box, win::GW_CHILD); b;
         b = win::GetWindow(b, win::GW_HWNDNEXT)) {
        char text[32];
        win::GetWindowTextA(b, text, sizeof text);
        labels.insert(labels.begin(), text);
    }
    return labels;
}

TEST_F(MessageBoxTest, TheAnswererSeesTheBoxAsAWindowAndAnswersIt) {
    win::HWND owner = makeFrame();
    user::MessageBoxRequest seen;
    std::vector<std::string> labels;
    bool ownerEnabled = true;
    char className[16] = {};
    user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
        seen = r;
        labels = buttonLabels(r.box);
        ownerEnabled = win::IsWindowEnabled(owner);
        win::GetClassNameA(r.box, className, sizeof className);
        return win::IDYES;
    });
    // 292: Yes and No, No the default button, the question icon.
    int answer = win::MessageBoxA(owner, "Run the demo?", "Installation", 292);
    EXPECT_EQ(answer, win::IDYES);
    EXPECT_EQ(seen.text, "Run the demo?");
    EXPECT_EQ(seen.caption, "Installation");
    // 292 is 256 + 32 + 4: 256 selects the second button, so the default is No even though the
    // answerer returned Yes.
    EXPECT_EQ(seen.defaultButton, win::IDNO);
    EXPECT_EQ(labels, (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_STREQ(className, "#32770");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(win::IsWindowEnabled(owner));
    EXPECT_FALSE(win::IsWindow(seen.box));
    EXPECT_EQ(win::GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, AnOwnerDisabledBeforeStaysDisabledAndAGoneOneIsLeftAlone) {
    const win::HWND enabled = makeFrame("Enabled");
    const win::HWND disabledBefore = makeFrame("Disabled");
    const win::HWND closedMeanwhile = makeFrame("Closed");
    win::EnableWindow(disabledBefore, 0);
    {
        // The entries cover an owner to be disabled and restored, one already disabled, one that
        // is destroyed meanwhile and an empty handle, which the guard has to skip.
        const win::HWND owners[] = {enabled, disabledBefore, closedMeanwhile, {}};
        // The inner block ends the guard's life before the checks below, as its destructor does
        // the enabling.
        const user::DisabledWhileModal guard(owners);
        EXPECT_TRUE(guard.disabledAny());
        EXPECT_FALSE(win::IsWindowEnabled(enabled));
        EXPECT_FALSE(win::IsWindowEnabled(closedMeanwhile));
        // The guard was given this window too, and when it ends it has to get past a handle that
        // no longer names one.
        win::DestroyWindow(closedMeanwhile);
    }
    EXPECT_TRUE(win::IsWindowEnabled(enabled));
    EXPECT_FALSE(win::IsWindowEnabled(disabledBefore));
    EXPECT_FALSE(win::IsWindow(closedMeanwhile));

    // A box over an owner that was disabled already leaves it disabled.
    user::setMessageBoxAnswerer([](const user::MessageBoxRequest&) { return win::IDOK; });
    EXPECT_EQ(win::MessageBoxA(disabledBefore, "Text", "Title", 0), win::IDOK);
    EXPECT_FALSE(win::IsWindowEnabled(disabledBefore));
}

TEST_F(MessageBoxTest, ButtonsOfEachTypeAndTheirDefault) {
    struct Case {
        win::UINT type;
        std::vector<int> buttons;
        int defaultButton;
    };
    // The last row asks for a third button where only two exist, and the default falls back to the
    // first, IDRETRY. Rows with an icon show that the icon bits change neither the buttons nor the
    // default.
    const Case cases[] = {
        {win::MB_OK, {win::IDOK}, win::IDOK},
        {win::MB_OKCANCEL | win::MB_ICONQUESTION, {win::IDOK, win::IDCANCEL}, win::IDOK},
        {win::MB_YESNO | win::MB_DEFBUTTON2 | win::MB_ICONERROR,
         {win::IDYES, win::IDNO},
         win::IDNO},
        {win::MB_YESNOCANCEL | win::MB_DEFBUTTON3,
         {win::IDYES, win::IDNO, win::IDCANCEL},
         win::IDCANCEL},
        {win::MB_ABORTRETRYIGNORE, {win::IDABORT, win::IDRETRY, win::IDIGNORE}, win::IDABORT},
        {win::MB_RETRYCANCEL | win::MB_DEFBUTTON3, {win::IDRETRY, win::IDCANCEL}, win::IDRETRY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user::messageBoxButtons(c.type), c.buttons) << c.type;
        EXPECT_EQ(user::messageBoxDefault(c.type), c.defaultButton) << c.type;
    }
}

TEST_F(MessageBoxTest, KeysAnswerTheBox) {
    win::HWND owner = makeFrame();
    win::UINT yesNo = win::MB_YESNO | win::MB_DEFBUTTON2;
    EXPECT_EQ(runWith(owner, yesNo, [](win::HWND) { user::script::press(win::VK_RETURN); }),
              win::IDNO);
    // Escape does nothing without a Cancel button; Y answers Yes.
    EXPECT_EQ(runWith(owner, yesNo,
                      [](win::HWND) {
                          user::script::press(win::VK_ESCAPE);
                          user::script::press('Y');
                      }),
              win::IDYES);
    EXPECT_EQ(
        runWith(owner, win::MB_OKCANCEL, [](win::HWND) { user::script::press(win::VK_ESCAPE); }),
        win::IDCANCEL);
    // Tab moves the focus from the default button to the next one.
    EXPECT_EQ(runWith(owner, win::MB_OKCANCEL,
                      [](win::HWND) {
                          user::script::press(win::VK_TAB);
                          user::script::press(win::VK_RETURN);
                      }),
              win::IDCANCEL);
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswersWithIt) {
    win::HWND owner = makeFrame();
    int answer = runWith(owner, win::MB_YESNOCANCEL, [](win::HWND box) {
        std::vector<win::HWND> buttons;
        for (win::HWND b = win::GetWindow(box, win::GW_CHILD); b;
             b = win::GetWindow(b, win::GW_HWNDNEXT)) {
            // Front insertion turns the walk into button order again: 0 is Yes, 1 is No, 2 is
            // Cancel.
            buttons.insert(buttons.begin(), b);
        }
        win::RECT r;
        win::GetWindowRect(buttons[1], &r); // No
        user::script::click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    });
    EXPECT_EQ(answer, win::IDNO);
}

TEST_F(MessageBoxTest, TheBoxStaysInsideTheWorkAreaWhereverItsOwnerStands) {
    const win::RECT area = user::workArea();
    const std::string longText =
        "Save the changes to /home/somebody/projects/a/rather/long/path/to/forms/sample.form "
        "before closing? " +
        std::string(300, 'x');
    // The first owner reaches 300 pixels past the right edge, the second starts at negative
    // coordinates and the third overhangs the bottom right corner. The last two come with the long
    // text, whose 300 x have no space to break at.
    const struct {
        win::RECT owner;
        const char* text;
    } cases[] = {
        {{area.right - 120, 200, area.right + 300, 500}, "Save the changes to sample.form?"},
        {{-300, -200, 100, 60}, "Save the changes to sample.form?"},
        {{area.right - 50, area.bottom - 40, area.right + 500, area.bottom + 400},
         longText.c_str()},
        {{300, 200, 700, 500}, longText.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner.left);
        win::HWND owner = makeFrame("Owner", c.owner);
        win::RECT box{};
        user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
            win::GetWindowRect(r.box, &box);
            return win::IDCANCEL;
        });
        win::MessageBoxA(owner, c.text, "Designer", win::MB_YESNOCANCEL | win::MB_ICONEXCLAMATION);
        EXPECT_GE(box.left, area.left);
        EXPECT_GE(box.top, area.top);
        EXPECT_LE(box.right, area.right);
        EXPECT_LE(box.bottom, area.bottom);
        win::DestroyWindow(owner);
    }
}

TEST_F(MessageBoxTest, AHeadlessBoxNobodyAnswersTakesTheDefault) {
    // No answerer is installed here, so this relies on the previous test's TearDown having cleared
    // its own. MB_DEFBUTTON2 makes the default differ from the first button.
    EXPECT_EQ(win::MessageBoxA({}, "Unattended", "Box", win::MB_YESNO | win::MB_DEFBUTTON2),
              win::IDNO);
}

TEST_F(MessageBoxTest, TheBoxIsDrawnWithItsIcon) {
    win::COLORREF iconCentre = 0, face = 0;
    user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
        win::RECT client;
        win::GetClientRect(r.box, &client);
        win::POINT origin{0, 0};
        win::ClientToScreen(r.box, &origin);
        auto screen = user::captureScreen();
        // The picture starts 12 pixels in from the client corner and is 32 wide at scale 1, so
        // this probes the middle of its width, a quarter of the way down: client point (28, 20).
        iconCentre = gdi::toColorRef(screen->at(origin.x + 12 + 16, origin.y + 12 + 8));
        face = gdi::toColorRef(screen->at(origin.x + client.right - 3, origin.y + 3));
        return win::IDOK;
    });
    win::MessageBoxA({}, "Something went wrong", "Stop", win::MB_OK | win::MB_ICONERROR);
    EXPECT_EQ(iconCentre, win::RGB(255, 0, 0));
    EXPECT_EQ(face, win::GetSysColor(win::COLOR_3DFACE));
}

// At scale 2 the pictures are 64 pixels square, 24 pixels in from the corner: probes at the
// right of the picture, in its outline, and the height of the letter.
TEST_F(MessageBoxTest, IconsAreDrawnAtTheDisplayScale) {
    ScaleTwo scale;
    const win::COLORREF white = win::RGB(255, 255, 255), black = win::RGB(0, 0, 0);
    const win::COLORREF blue = win::RGB(0, 0, 255), yellow = win::RGB(255, 255, 0);
    const struct {
        win::UINT icon;
        win::POINT inside; // in the picture, where it is filled
        win::COLORREF fill;
        win::POINT edge;
        win::COLORREF outline;
        // Black is also 0 as a COLORREF, so a black letter could not be measured this way.
        win::COLORREF letter; // 0: no letter measured
    } cases[] = {
        {win::MB_ICONERROR, {58, 32}, win::RGB(255, 0, 0), {1, 32}, win::RGB(128, 0, 0), 0},
        {win::MB_ICONQUESTION, {58, 32}, white, {1, 32}, black, blue},
        {win::MB_ICONINFORMATION, {58, 32}, white, {1, 32}, black, blue},
        {win::MB_ICONEXCLAMATION, {56, 56}, yellow, {61, 56}, black, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        win::COLORREF inside = 0, edge = 0;
        int letterHeight = 0;
        user::setMessageBoxAnswerer([&](const user::MessageBoxRequest& r) {
            win::POINT origin{24, 24};
            win::ClientToScreen(r.box, &origin);
            auto screen = user::captureScreen();
            auto at = [&](int x, int y) {
                return gdi::toColorRef(screen->at(origin.x + x, origin.y + y));
            };
            inside = at(c.inside.x, c.inside.y);
            edge = at(c.edge.x, c.edge.y);
            // The starting values lie outside the picture so that the first matching pixel sets
            // both. Rows 18 to 47 would give 30; without a match the height is -1 - 64 + 1 = -64,
            // which fails the check below.
            int top = 64, bottom = -1;
            for (int y = 0; y < 64 && c.letter; ++y) {
                for (int x = 0; x < 64; ++x) {
                    if (at(x, y) == c.letter) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            letterHeight = bottom - top + 1;
            return win::IDOK;
        });
        win::MessageBoxA({}, "Something to say", "Scale", win::MB_OK | c.icon);
        EXPECT_EQ(inside, c.fill);
        EXPECT_EQ(edge, c.outline);
        if (c.letter) {
            // A letter left at its scale 1 size of about 15 fails, while a doubled one of about 30
            // passes.
            EXPECT_GT(letterHeight, 22); // about 15 pixels at scale 1
        }
    }
}

} // namespace
} // namespace usertest
