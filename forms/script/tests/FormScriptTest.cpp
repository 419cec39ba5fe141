// Scripts run against a small test form: each case runs its steps after the form shows and
// checks the lines printed (in order), the lines that must not appear, and the failed steps.

#include "forms/script/FormScript.h"

#include "forms/file/FormFile.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/Interaction.h"
#include "forms/script/FormHost.h"
#include "platform/gdi/ImageFile.h"
#include "platform/user/CommonDialogCalls.h"
#include "platform/user/DialogProviders.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using forms::script::FormScript;
using forms::script::ScriptStep;

// The key cases depend on the access letters here: %f opens File, and q then picks Quit. The
// timer's interval of 250 is what makes an advance of 1000 give four ticks. A change to a name,
// caption or interval changes the lines the cases expect.
constexpr const char* kTestForm = R"(# Formwork form 1
form frmTest {
    Caption = "Script test"
    Width = 4800&
    Height = 3600&
    menu mnuFile {
        Caption = "&File"
        menu mnuNew {
            Caption = "&New"
        }
        menu mnuQuit {
            Caption = "&Quit"
        }
    }
    control VB.TextBox txtName {
        Left = 120&
        Top = 120&
        Width = 2400&
        Height = 315&
        TabIndex = 0%
    }
    control VB.CommandButton cmdGo {
        Left = 120&
        Top = 600&
        Width = 1200&
        Height = 375&
        Caption = "&Go"
        TabIndex = 1%
    }
    control VB.Timer tmrTick {
        Interval = 250&
    }
}
)";

// What the program behind the form does when cmdGo is clicked.
enum class OnGo { Nothing, AskYesNo, ChooseColor };

// Cases are filled in by position, so one that needs onGo must also write absent and errors. A
// case that stops after expected forbids no lines, expects no failed step and leaves cmdGo without
// a handler.
struct Case {
    const char* name;
    std::vector<ScriptStep> steps;
    std::vector<std::string> expected; // in this order, other lines between them
    std::vector<std::string> absent;
    // The exact number of steps that must fail, not an upper limit.
    int errors = 0;
    OnGo onGo = OnGo::Nothing;
};

// The window session and the scripted dialog answers outlive any one form, so both are reset
// before and after each test.
class FormScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        user::resetHeadlessSession({1024, 768});
        user::dialogs::clearScriptedAnswers();
        forms::script::startFormHost();
        // The process id keeps test programs running at the same time from deleting each other's
        // pictures.
        dir = fs::temp_directory_path() / ("fw-formscript-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        user::dialogs::clearScriptedAnswers();
        user::resetHeadlessSession({1024, 768});
        fs::remove_all(dir);
    }

    // Runs the case; returns the printed lines.
    std::vector<std::string> run(const Case& c, int& errors) {
        // Each case loads its own form, so a text, tag or size set by one case does not reach the
        // next.
        std::shared_ptr<forms::Form> form = forms::loadForm(forms::parseFormFile(kTestForm));
        attach(*form, c.onGo);
        std::FILE* out = std::tmpfile();
        {
            // The script is given both the form and the stream, so this block ends its life before
            // the form is unloaded and the stream is read back.
            FormScript script(*form, out);
            // Watching starts before the form shows, so events raised by showing it may be printed
            // too; expectInOrder lets such extra lines pass.
            script.watchEvents();
            form->show();
            // Messages left by showing the form are handled before the first step runs.
            user::pumpPendingMessages();
            script.run(c.steps);
            // Read here because the script is gone after the block.
            errors = script.errors();
        }
        form->unload();
        // The cases of one test share a single SetUp, so messages still queued for this form are
        // dropped before the next case loads its own.
        user::clearQueue();
        // Writing left the stream at its end; reading has to start from the beginning.
        std::rewind(out);
        std::vector<std::string> lines;
        // A line of more than 511 characters would come back as several entries and match no
        // expected line.
        char buf[512];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string line(buf);
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        std::fclose(out);
        return lines;
    }

    // A handler leaves its dialog's outcome in the form's Tag, where the script's own --print
    // Me.Tag step can show it. With OnGo::Nothing no handler is added, and the click is only seen
    // as a printed event.
    static void attach(forms::Form& form, OnGo onGo) {
        forms::Form* f = &form;
        if (onGo == OnGo::AskYesNo) {
            // MsgBox returns the number of the chosen button: the n key picks No, which is 7, and
            // the case expects that line.
            form.on("cmdGo", "Click", [f](forms::EventArgs&) {
                f->setTag(std::to_string(forms::MsgBox("Sure?", forms::vbYesNo, "Ask")));
            });
        } else if (onGo == OnGo::ChooseColor) {
            form.on("cmdGo", "Click", [f](forms::EventArgs&) {
                std::array<win::COLORREF, 16> custom{};
                win::CHOOSECOLORA cc;
                cc.lStructSize = sizeof cc;
                cc.hwndOwner = f->hwnd();
                cc.lpCustColors = custom.data();
                // CC_RGBINIT makes the dialog start from rgbResult. A COLORREF holds blue, green
                // and red from the high byte down, so 0x0000FF is red, and the expected &H0080FF&
                // is full red with half green.
                cc.Flags = win::CC_RGBINIT;
                cc.rgbResult = 0x0000FF;
                f->setTag(win::ChooseColorA(&cc) ? user::dialogs::colorText(cc.rgbResult)
                                                 : "cancelled");
            });
        }
    }

    fs::path dir;
};

// The expected lines appear in order (with any lines between them).
void expectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want,
                   const std::string& output) {
    // The search resumes just after the last match, so a line wanted twice needs two printed
    // lines. A failed ASSERT leaves only this helper; the calling test goes on with its other
    // checks.
    auto at = lines.begin();
    for (const std::string& w : want) {
        at = std::find(at, lines.end(), w);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << w << "\n" << output;
        ++at;
    }
}

TEST_F(FormScriptTest, ScriptsPrintEventsValuesAndErrors) {
    // In the key case, braces make + and { literal, so "Ab, {+}1{{}" types "Ab, +1{", and its
    // capital A is KeyPress 65. In the error case three steps fail and the fourth still prints.
    // Scripted answers are cleared only in SetUp and TearDown, so a case placed after the --answer
    // one would meet any answer left unused.
    const Case cases[] = {
        {"set and print round trip",
         {{"--set", "txtName.Text=hello there"},
          {"--print", "txtName.Text"},
          {"--set", "Me.Caption=Renamed"},
          {"--print", "Me.Caption"},
          {"--set", "Me.Width=6000"},
          {"--print", "Me.Width"}},
         {"event txtName.Change()", "hello there", "Renamed", "event frmTest.Resize()", "6000"}},
        {"call with arguments, result printed",
         {{"--call", "Me.Move(0, 0, 5000.5, 3990)"}, {"--print", "Me.Height"}},
         {"event frmTest.Resize()", "3990"}},
        {"click raises the button's event", {{"--click", "cmdGo"}}, {"event cmdGo.Click()"}},
        {"keys into a text box",
         {{"--set", "txtName.Text="},
          {"--call", "txtName.SetFocus"},
          {"--keys", "Ab, {+}1{{}"},
          {"--print", "txtName.Text"}},
         {"event txtName.KeyPress(65)", "Ab, +1{"}},
        {"keys into an open menu",
         {{"--keys", "%f"}, {"--keys", "q"}},
         {"event mnuQuit.Click()"},
         {"event mnuNew.Click()"}},
        {"arrow keys in an open menu",
         {{"--keys", "{F10}"}, {"--keys", "{DOWN}"}, {"--keys", "{DOWN}{ENTER}"}},
         {"event mnuQuit.Click()"}},
        {"a message box answered by keys",
         {{"--click", "cmdGo"}, {"--keys", "n"}, {"--print", "Me.Tag"}},
         {"event cmdGo.Click()", "7"},
         {},
         0,
         OnGo::AskYesNo},
        {"errors are printed and the script goes on",
         {{"--print", "txtNope.Text"},
          {"--set", "cmdGo.Nonesuch=1"},
          {"--call", "txtName.Move(nowhere)"},
          {"--print", "cmdGo.Caption"}},
         {"error 424: Object required: no control named txtNope", "&Go"},
         {},
         3},
        {"advance fires the timer once per period",
         {{"--advance", "1000"}, {"--print", "tmrTick.Interval"}},
         {"event tmrTick.Timer()", "event tmrTick.Timer()", "event tmrTick.Timer()",
          "event tmrTick.Timer()", "250"}},
        {"the colour dialog driven by keys",
         {{"--click", "cmdGo"}, {"--keys", "{RIGHT}{ENTER}"}, {"--print", "Me.Tag"}},
         {"event cmdGo.Click()", "&H0080FF&"},
         {},
         0,
         OnGo::ChooseColor},
        {"the colour dialog answered by the script",
         {{"--answer", "color:#00FF00"}, {"--click", "cmdGo"}, {"--print", "Me.Tag"}},
         {"&H00FF00&"},
         {},
         0,
         OnGo::ChooseColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int errors = 0;
        std::vector<std::string> lines = run(c, errors);
        std::string output;
        for (const std::string& l : lines) {
            output += l + "\n";
        }
        expectInOrder(lines, c.expected, output);
        for (const std::string& a : c.absent) {
            EXPECT_EQ(std::find(lines.begin(), lines.end(), a), lines.end()) << a << "\n" << output;
        }
        EXPECT_EQ(errors, c.errors) << output;
        // The ordered search proves only that there are at least four ticks. The count also rules
        // out a fifth: 1000 / 250 = 4.
        if (std::string(c.name) == "advance fires the timer once per period") {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "event tmrTick.Timer()"), 4) << output;
        }
    }
}

} // namespace

namespace {

// Only the area common to both pictures is compared, so a difference in size does not show in the
// result.
int differingPixels(const gdi::Pixmap& a, const gdi::Pixmap& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            n += a.at(x, y) != b.at(x, y);
        }
    }
    return n;
}

TEST_F(FormScriptTest, APictureTakenWhileAMenuIsOpenShowsTheMenu) {
    const std::string plain = (dir / "plain.png").string();
    const std::string open = (dir / "open.png").string();
    int errors = 0;
    // No printed lines are expected, only the two files and no errors. The closing {ESC} shuts the
    // menu before run unloads the form.
    run({"png", {{"--png", plain}, {"--keys", "%f"}, {"--png", open}, {"--keys", "{ESC}"}}, {}},
        errors);
    EXPECT_EQ(errors, 0);
    gdi::DecodedImage a = gdi::decodeImageFile(plain);
    gdi::DecodedImage b = gdi::decodeImageFile(open);
    // Stops the test here if either picture failed to decode, since both are dereferenced below.
    ASSERT_TRUE(a.pixels && b.pixels);
    EXPECT_EQ(a.pixels->width(), 1024); // the whole screen
    // More than the highlighted menu-bar title: the open popup with its two entries.
    EXPECT_GT(differingPixels(*a.pixels, *b.pixels), 2000);
}

} // namespace
