// A form opened at design time: the objects and properties a browser lists, writes with the
// design-time rules, pages applied, and the saved form loading back.

#include "forms/design/DesignSession.h"

#include "archive/control/TresselPro.h"
#include "container/ClassRegistry.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/IntrinsicControl.h"
#include "parser/control/Tokla32Ctrl.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using container::Variant;
namespace fs = std::filesystem;

// Level, NumFlds, Case and Delim are left out on purpose, so the tests that write or reload them
// start from the controls' defaults. The order of the controls matters: the listing test expects
// the form first and then these four in file order.
const char* const kForm = R"(# Formwork form 1
form frmDesign {
    Caption = "Design"
    control KVPro.TresselPro Tressel1 {
        Left = 120&
        Top = 120&
    }
    control TOKLA32.Tokla32Ctrl.1 Tokla1 {
        Left = 1200&
        Top = 120&
    }
    control VB.TextBox txtName {
        Left = 120&
        Top = 1200&
        Text = "Ann"
    }
    control VB.Timer tmrTick {
        Interval = 100&
    }
}
)";

// Gives each test a new headless screen and its own copy of kForm on disk. The tests open sessions
// on path_ and write further files into folder_, which goes away with everything in it afterwards.
class DesignSessionTest : public ::testing::Test {
protected:
    // The two component classes are registered before a test opens the form, because kForm names
    // them by class and the session has to create them while it loads.
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        container::registerStaticClass(archive::TresselPro::classInfo());
        container::registerStaticClass(parser::CTokla32Ctrl::classInfo());
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests in one process reuse the same name one after another, which works because TearDown
        // removes the folder.
        folder_ = fs::temp_directory_path() / ("formdesign-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = (folder_ / "design.form").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a session opened next reads the whole file.
        std::ofstream(path_) << kForm;
    }
    void TearDown() override {
        fs::remove_all(folder_);
        user::resetHeadlessSession({1024, 768});
    }

    // A file that cannot be opened gives an empty string, not an error, so a search for expected
    // text then fails with npos.
    static std::string read(const std::string& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }

    // Returns a pointer into the caller's vector, so the vector must outlive it; null means the
    // property is not listed. The name is compared exactly, unlike the names given to setProperty,
    // which may differ in case.
    static const forms::design::PropertyRow*
    row(const std::vector<forms::design::PropertyRow>& rows, const std::string& name) {
        for (const auto& r : rows) {
            if (r.name == name) {
                return &r;
            }
        }
        return nullptr;
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(DesignSessionTest, ListsObjectsAndTheirPropertiesWithHelpTexts) {
    forms::design::DesignSession session(path_);
    EXPECT_FALSE(session.form().userMode());
    EXPECT_EQ(session.objectNames(),
              (std::vector<std::string>{"frmDesign", "Tressel1", "Tokla1", "txtName", "tmrTick"}));
    EXPECT_EQ(session.className("Tressel1"), "KVPro.TresselPro");
    EXPECT_EQ(session.className("txtName"), "VB.TextBox");
    EXPECT_EQ(session.className("frmDesign"), "Form");

    const auto archive = session.properties("Tressel1");
    ASSERT_NE(row(archive, "Level"), nullptr);
    EXPECT_FALSE(row(archive, "Level")->help.empty());
    ASSERT_NE(row(archive, "Left"), nullptr); // the site's own members come with the control's
    // The file says 120& and the browser shows the number without its type suffix.
    EXPECT_EQ(row(archive, "Left")->value, "120");

    const auto text = session.properties("txtName");
    ASSERT_NE(row(text, "Text"), nullptr);
    EXPECT_EQ(row(text, "Text")->value, "Ann");
    ASSERT_NE(row(text, "BackColor"), nullptr);
    // kForm sets no BackColor, so this is the control's default, shown in hexadecimal with the
    // closing ampersand.
    EXPECT_EQ(row(text, "BackColor")->value, "&H80000005&");
    // What the browser shows, it takes back.
    session.setProperty("txtName", "ForeColor", "&H000000FF&");
    // The hexadecimal text is read back as a number: FF is 15 * 16 + 15 = 255.
    EXPECT_EQ(session.object("txtName")->get("ForeColor").toLong(), 255);
    EXPECT_EQ(row(text, "SelStart"), nullptr); // run-time state is not in the browser
    EXPECT_THROW(session.object("cmdMissing"), win::RuntimeError);
}

TEST_F(DesignSessionTest, WritesFollowTheDesignTimeRules) {
    forms::design::DesignSession session(path_);
    // The member is called Level. A lower-case name still finds it, and the text "1000" is
    // converted to the property's own integer type.
    session.setProperty("Tressel1", "level", "1000");
    EXPECT_EQ(session.object("Tressel1")->get("Level").toInteger(), 1000);
    EXPECT_TRUE(session.dirty());

    // One row for each kind of refusal: a number Level does not accept, a property that refuses an
    // ordinary number at design time, a name the object does not have, and text that cannot become
    // a number. Each has its own error number, so a check made in the wrong order would show here.
    const struct {
        const char* object;
        const char* property;
        const char* value;
        int32_t error;
    } refused[] = {
        {"Tressel1", "Level", "99", 7450},
        {"Tokla1", "NumFlds", "3", 383},
        {"Tressel1", "NoSuchMember", "1", 438},
        {"txtName", "MaxLength", "many", 13},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.object) + "." + r.property);
        try {
            session.setProperty(r.object, r.property, r.value);
            // Reached only when the write went through. The failure is recorded without leaving
            // the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const win::RuntimeError& e) {
            EXPECT_EQ(e.number(), r.error);
        }
    }
    // The refused 99 must not have touched the 1000 written at the start.
    EXPECT_EQ(session.object("Tressel1")->get("Level").toInteger(), 1000);
}

TEST_F(DesignSessionTest, PagesAppliedAndSavedLoadBack) {
    const std::string saved = (folder_ / "saved.form").string();
    {
        // This session ends with the inner block, before the saved file is opened again, so the
        // values checked at the end can only come from the file.
        forms::design::DesignSession session(path_);
        session.setProperty("Tressel1", "Level", "2048");
        session.setProperty("txtName", "Text", "Bo");
        auto dialog = session.openPages("Tokla1");
        // The test goes on while the dialog is up, so it can fill in the fields and apply them
        // itself.
        dialog->show(false);
        ASSERT_EQ(dialog->page(0).caption(), "General");
        // The option button and the text box belong to the dialog; the control gets its values
        // through apply(). The chosen button becomes a number on the way: optLowerCase set to True
        // is stored as Case = 2.
        dialog->fieldControl(0, "optLowerCase")->let("Value", Variant(true));
        dialog->fieldControl(0, "txtDelim")->let("Text", Variant(std::string(";")));
        ASSERT_TRUE(dialog->apply());
        EXPECT_TRUE(session.dirty());
        session.save(saved);
        EXPECT_THROW(session.openPages("tmrTick"), win::RuntimeError); // nothing to show
    }
    const std::string text = read(saved);
    EXPECT_NE(text.find("Case = 2"), std::string::npos) << text;
    // The search covers the whole text, so a control or caption containing "Proc" added to kForm
    // would make this fail.
    EXPECT_EQ(text.find("Proc"), std::string::npos) << text; // defaults are not stored

    forms::design::DesignSession again(saved);
    EXPECT_EQ(again.object("Tokla1")->get("Case").toInteger(), 2);
    EXPECT_EQ(again.object("Tokla1")->get("Delim").toString(), ";");
    EXPECT_EQ(again.object("Tressel1")->get("Level").toInteger(), 2048);
    EXPECT_EQ(again.object("txtName")->get("Text").toString(), "Bo");
    // Loading sets many properties but must not count as an edit.
    EXPECT_FALSE(again.dirty());
}

// A form the designer writes back exactly as it reads it: the timer with a position and no
// size, the line with its end points and no box, the form at its design position although the
// designer shows it centred.
const char* const kTimerAndLine = R"(# Formwork form 1
form frmParts {
    Left = 2400&
    Top = 1800&
    Width = 6000&
    Height = 4500&
    Caption = "Parts"
    StartUpPosition = 2%
    control VB.Timer tmrTick {
        Left = 240&
        Top = 360&
        Interval = 250&
    }
    control VB.Line linTop {
        BorderWidth = 2%
        X1 = 120!
        Y1 = 1200!
        X2 = 4800!
        Y2 = 1500!
    }
    control VB.Frame fraBox {
        Left = 120&
        Top = 1800&
        Width = 3000&
        Height = 1500&
        Caption = "Box"
        control VB.Timer tmrInner {
            Left = 120&
            Top = 240&
        }
        control VB.Line linInner {
            X1 = 60!
            Y1 = 600!
            X2 = 2400!
            Y2 = 600!
        }
    }
}
)";

// Saves a form, loads the result and saves that again: the two saved texts must be equal, so
// opening and saving a form repeatedly does not change it further. The hand-written form must also
// match its own input from the first save on.
TEST_F(DesignSessionTest, SavedFormsLoadAndSaveToTheSameText) {
    fs::path root = folder_ / "root";
    // The suite root is a setting of the whole process. It points into this test's folder here and
    // is emptied at the end, so later tests do not inherit a path that TearDown has removed.
    win::setSuiteRoot(root);
    const std::string parts = (folder_ / "parts.form").string();
    std::ofstream(parts) << kTimerAndLine;
    const struct {
        std::string path;
        bool sameAsInput; // written by hand in the saver's own form
    } cases[] = {
        {std::string(FORMWORK_TEST_SOURCE_DIR) + "/forms/samples/sample.form", false},
        {parts, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string first = (folder_ / "first.form").string();
        const std::string second = (folder_ / "second.form").string();
        {
            forms::design::DesignSession session(c.path);
            // A save that took the position from the shown window would replace Left = 2400 and
            // Top = 1800 in the second case, and the comparison with the input would fail.
            session.form().show(); // centred on the screen at run time, not at design time
            session.save(first);
        }
        {
            forms::design::DesignSession session(first);
            session.save(second);
        }
        EXPECT_EQ(read(first), read(second));
        if (c.sameAsInput) {
            EXPECT_EQ(read(first), read(c.path));
        }
    }
    win::setSuiteRoot({});
}

TEST_F(DesignSessionTest, ATimerKeepsItsSizeAndALineHasNoBox) {
    const std::string parts = (folder_ / "parts.form").string();
    std::ofstream(parts) << kTimerAndLine;
    forms::design::DesignSession session(parts);
    for (const char* name : {"tmrTick", "tmrInner"}) {
        SCOPED_TRACE(name);
        auto timer = session.object(name);
        EXPECT_EQ(timer->typeInfo().member("Width"), nullptr);
        EXPECT_EQ(timer->typeInfo().member("Height"), nullptr);
        // Left, top, width and height, in that order. The position is taken and the size ignored:
        // after asking for 3000 by 2000 the timer stands at 600 and still measures 420 by 420
        // twips.
        std::vector<Variant> move{Variant(600.0), Variant(600.0), Variant(3000.0), Variant(2000.0)};
        timer->call("Move", move);
        // A timer has no Width or Height member to ask, so its size is read from the control class
        // itself.
        auto* c = dynamic_cast<forms::IntrinsicControl*>(timer.get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->boundsTwips().right - c->boundsTwips().left, 420);
        EXPECT_EQ(c->boundsTwips().bottom - c->boundsTwips().top, 420);
        EXPECT_EQ(timer->get("Left").toInteger(), 600);
    }
    const auto rows = session.properties("linTop");
    for (const char* absent : {"Left", "Top", "Width", "Height"}) {
        EXPECT_EQ(row(rows, absent), nullptr) << absent;
    }
    // The end points take the place of the box; X2 = 4800! in the file is listed as 4800.
    ASSERT_NE(row(rows, "X2"), nullptr);
    EXPECT_EQ(row(rows, "X2")->value, "4800");
}

// At design time the timer shows as a stopwatch (a white face, a dark rim and hands) filling a
// box of a fixed size in twips, so the picture grows with the display scale.
TEST_F(DesignSessionTest, TheTimerIsAStopwatchThatGrowsWithTheScale) {
    const std::string parts = (folder_ / "parts.form").string();
    std::ofstream(parts) << kTimerAndLine;
    // What one pass measured: the side of the timer's square in pixels and how many of its pixels
    // are pure white or nearly black.
    struct Seen {
        int side = 0;
        int white = 0;
        int dark = 0;
    };
    std::vector<Seen> seen;
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(scale);
        // The scale has to be in the environment before the screen is reset and the form is
        // loaded, since the timer's pixel size comes out of it.
        setenv("FORMWORK_SCALE", scale, 1);
        user::resetHeadlessSession({1600, 1200});
        {
            forms::design::DesignSession session(parts);
            session.form().show();
            // Painting waits in the message queue; without this the pixels below would be read
            // before the timer is drawn.
            user::pumpPendingMessages();
            auto* timer = dynamic_cast<forms::IntrinsicControl*>(session.object("tmrTick").get());
            ASSERT_NE(timer, nullptr);
            const win::RECT r = timer->pixelBounds();
            Seen s{r.right - r.left, 0, 0};
            EXPECT_EQ(r.bottom - r.top, s.side);
            win::HDC dc = win::GetDC(session.form().hwnd());
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    const win::COLORREF c = win::GetPixel(dc, x, y);
                    // The three channels are added up: white gives 765, and a sum under 192 counts
                    // as dark. A mid grey of 128 gives 384 and counts as neither, so blended edges
                    // do not blur the result.
                    const int sum = win::GetRValue(c) + win::GetGValue(c) + win::GetBValue(c);
                    s.white += sum == 3 * 255;
                    s.dark += sum < 3 * 64;
                }
            }
            win::ReleaseDC(session.form().hwnd(), dc);
            seen.push_back(s);
        }
    }
    unsetenv("FORMWORK_SCALE");
    user::resetHeadlessSession({1024, 768});
    ASSERT_EQ(seen.size(), 2u);
    // 420 twips at 15 twips to the pixel make 28 pixels, and twice that at scale 2.
    EXPECT_EQ(seen[0].side, 28);
    EXPECT_EQ(seen[1].side, 56);
    for (const Seen& s : seen) {
        // For a side of 28 the area is 784, so more than 156 white and more than 65 dark pixels
        // are needed; for 56 it is 3136, with limits of 627 and 261.
        const int area = s.side * s.side;
        EXPECT_GT(s.white, area / 5) << s.side; // the face
        EXPECT_GT(s.dark, area / 12) << s.side; // rim, winder and hands
    }
    // Drawn to the box, not at a fixed pixel size: twice the side, about four times the face.
    EXPECT_NEAR(double(seen[1].white) / seen[0].white, 4.0, 1.2);
}

} // namespace
