// The designer in real windows on a private X server, with and without a window manager, driven
// with xdotool as a user would, and the screen compared with the headless picture of the same
// steps: the design form, the property browser and the property-page dialog look the same.

#include "platform/display/tests/XSession.h"
#include "platform/gdi/ImageFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using display::test::PictureDifference;
using display::test::XSession;
namespace fs = std::filesystem;

constexpr const char* kFormTitle = "Formwork sample";

std::string binary(const char* name) {
    return std::string(FORMWORK_TEST_BINARY_DIR) + "/bin/" + name;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesignerWindow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!display::test::onPath("xdotool")) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        // The headless screen's size: the designer lays its windows out on the screen it has,
        // so on screens of one size they stand at the same places in both.
        x = XSession::start(1280, 1024, GetParam());
        if (!x) {
            GTEST_SKIP() << (GetParam() ? "Xvfb or openbox" : "Xvfb") << " is not available";
        }
        work = fs::temp_directory_path() / ("fw_designerwindow_" + std::to_string(getpid()));
        fs::create_directories(work);
        form = work / "sample.form";
        fs::copy_file(std::string(FORMWORK_TEST_SOURCE_DIR) + "/forms/samples/sample.form", form);
        root = "FORMWORK_ROOT=" + (work / "root").string();
        ASSERT_EQ(x->finish(x->spawn({binary("fwroot")}, {root}), 60000), 0);
        pid = x->spawn({binary("designer"), form.string()},
                       {root, std::string("FORMWORK_DISPLAY=window")}, (work / "err").string());
        designForm = x->waitForWindow(kFormTitle, 30000);
        ASSERT_NE(designForm, 0u) << "no design form\n" << errors();
        browser = x->waitForWindow("Properties - frmSample", 30000);
        ASSERT_NE(browser, 0u) << "no property browser\n" << errors();
    }

    void TearDown() override {
        x.reset();
        if (!work.empty()) {
            fs::remove_all(work);
        }
    }

    std::string errors() { return readFile(work / "err"); }

    // The designer headless on its own copy of the form, with options.
    void runHeadless(const std::string& options) {
        fs::path copy = work / "headless.form";
        fs::copy_file(form, copy, fs::copy_options::overwrite_existing);
        std::string command = "env -u DISPLAY " + root + " " + binary("designer") + " " +
                              copy.string() + " " + options + " 2>" + (work / "herr").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << readFile(work / "herr");
    }

    // Clicks at a point of a window, in its own pixels.
    void click(unsigned long window, int left, int top) {
        int r[4] = {};
        ASSERT_TRUE(x->windowRect(window, r));
        xdo("mousemove " + std::to_string(r[0] + left) + " " + std::to_string(r[1] + top) +
            " click 1");
    }

    void xdo(const std::string& args) { ASSERT_EQ(x->run("xdotool " + args), 0) << args; }

    // The screen against the headless picture at the same places: every window shown (the
    // design form, the browser, a dialog) looks the same, or only what allowed() lets through
    // differs.
    void expectSameAsHeadless(const fs::path& png,
                              const std::function<bool(const PictureDifference&)>& allowed) {
        gdi::DecodedImage headless = gdi::decodeImageFile(png.string());
        ASSERT_TRUE(headless.pixels) << png;
        PictureDifference d = x->matchHeadless(*headless.pixels, 0, 0, allowed, 5000,
                                               "fw_parity_" + png.stem().string());
        EXPECT_TRUE(display::test::matches(d, allowed))
            << png.filename() << ": " << display::test::describe(d);
    }

    std::unique_ptr<XSession> x;
    fs::path work;
    fs::path form;
    std::string root;
    pid_t pid = -1;
    unsigned long designForm = 0;
    unsigned long browser = 0;
};

TEST_P(DesignerWindow, AClickAndASetLookAsHeadless) {
    // Headless, a Set shows the object in the browser with the property chosen, as a click on
    // the object and a Set in the window do; a Set of the value the property has stands in for
    // the click alone (the headless host has no design-form clicks).
    fs::path start = work / "start.png", chosen = work / "chosen.png", set = work / "set.png";
    runHeadless("--png " + start.string() + " --set \"txtName.ForeColor=&H80000008&\" --png " +
                chosen.string() + " --set \"txtName.ForeColor=&H000000FF&\" --png " + set.string());
    expectSameAsHeadless(start, display::test::nothingDiffers);

    // A click in the name box chooses it: sizing handles on the form, and the browser shows
    // its properties with the first one, ForeColor, chosen.
    click(designForm, 130, 60); // the name box, below the caption and the menu bar
    ASSERT_NE(x->waitForWindow("Properties - txtName", 5000), 0u) << errors();
    // The click made the design form the active window. A click on the browser's caption
    // makes the browser active again: the design form's frame paints as inactive, and nothing
    // else of it may change. The browser's object box has the keyboard again but is drawn
    // without its highlight (headless too, driven by the same clicks); Tab and Shift+Tab give
    // it the keyboard anew, and it shows as in the headless browser, which never lost it.
    click(browser, 60, 8); // the browser's caption
    xdo("key --delay 50 Tab shift+Tab");
    expectSameAsHeadless(chosen, display::test::nothingDiffers);

    // A value typed into the browser's value box, and the Set button.
    click(browser, 100, 376); // the value box
    xdo("key ctrl+a");
    xdo("type --delay 20 '&H000000FF&'");
    click(browser, 260, 376); // Set
    // The keyboard goes back from the Set button to the object box, where the headless
    // browser has it.
    xdo("key --delay 50 shift+Tab shift+Tab shift+Tab");
    expectSameAsHeadless(set, display::test::nothingDiffers);
    EXPECT_TRUE(x->running(pid)) << errors();
}

TEST_P(DesignerWindow, ThePropertyPagesAfterTypingLookAsHeadless) {
    // The dialog opens with the keyboard in its first field, which is empty: what is typed
    // there is the field's whole text, as --field sets it.
    fs::path typed = work / "pages.png";
    runHeadless("--pages Tressel1 --field txtSourceFile=notes.arc --png " + typed.string());

    click(designForm, 348, 242); // the component's icon on the design form
    ASSERT_NE(x->waitForWindow("Properties - Tressel1", 5000), 0u) << errors();
    click(browser, 153, 417); // Property Pages...
    ASSERT_NE(x->waitForWindow("Tressel1 Properties", 5000), 0u) << errors();
    xdo("type --delay 20 notes.arc");
    // --field sets the text and leaves the caret at its start; Home takes the typed one there.
    // The caret blinks in the window, steady in the headless picture.
    xdo("key Home");
    expectSameAsHeadless(typed, display::test::atMostACaret);
    EXPECT_TRUE(x->running(pid)) << errors();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DesignerWindow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

} // namespace
