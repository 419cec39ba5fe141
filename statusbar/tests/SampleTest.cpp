// The sample form with its program: menu help reaches the status bar through MenuSelect, and
// Run takes the percent bar from 0 to 100 on the form's timer.

#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/Timers.h"
#include "statusbar/samples/SampleProgram.h"
#include "statusbar/tests/StatusbarTest.h"

#include <thread>

namespace {

using namespace statusbartest;

// Scripted keys and a simulated clock drive the form, so no test waits in real time. A test sends
// input, pumps the message queue, then reads the control through bar or the texts gathered in
// messages.
class SampleTest : public StatusbarTest {
protected:
    void SetUp() override {
        StatusbarTest::SetUp();
        // Registration comes before openForm, so that the classes are known when the form's
        // controls are created.
        forms::controls::registerIntrinsicControls();
        container::registerStaticClass(CTallybarCtrl::classInfo());
        form = forms::openForm(std::string(FORMWORK_TEST_SOURCE_DIR) +
                               "/statusbar/samples/statusbar.form");
        // Connected before the recording handler below, so each recorded text is the one just set.
        // In the other order messages would lag one notification behind.
        statusbar::sample::connect(*form);
        bar = form->component("sbStatus")->object();
        // What the bar says after each notification (the program's handler runs first).
        form->on("sbStatus", "MenuSelect",
                 [this](forms::EventArgs&) { messages.push_back(bar->get("Message").toString()); });
        form->show();
        user::pumpPendingMessages();
    }
    void TearDown() override {
        // The form goes first, while the headless session it was shown in still stands; the base
        // TearDown then resets that session.
        form->unload();
        form.reset();
        StatusbarTest::TearDown();
    }
    // Moves the simulated clock on by ms in steps that stop at each timer's due time, pumping
    // after each, so a timer set again by its handler can fire more than once within one call.
    void advance(uint64_t ms) {
        while (ms > 0) {
            const uint64_t now = user::link::now();
            const auto due = user::nextTimerDue(std::this_thread::get_id());
            // With 50 ms left and a timer due in 20, the steps are 20 and then 30. With no timer,
            // or one already due, the whole remainder goes in one step, so the loop always ends.
            const uint64_t step = due && *due > now ? std::min(*due - now, ms) : ms;
            user::link::advance(step);
            ms -= step;
            user::pumpPendingMessages();
        }
    }

    std::shared_ptr<forms::Form> form;
    container::ObjectRef bar;
    std::vector<std::string> messages;
};

// The whole sequence is compared, so a missing, extra or repeated notification fails. Closing the
// submenu adds no second "Documents opened lately": the next text is the File title's help.
TEST_F(SampleTest, MenuHelpShowsInTheStatusBarAndReadyComesBack) {
    user::script::pressWithAlt('F');
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_DOWN);  // over the separator
    user::script::press(win::VK_RIGHT); // into Recent
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_ESCAPE); // the submenu closes
    user::script::press(win::VK_ESCAPE); // the drop-down closes: the title alone
    user::script::press(win::VK_RIGHT);  // on to View
    user::script::press(win::VK_DOWN);
    user::script::press(win::VK_ESCAPE);
    user::script::press(win::VK_ESCAPE);
    user::pumpPendingMessages();
    const std::vector<std::string> expected = {
        "Open, save and close documents",
        "Starts an empty document",
        "Opens a document from disk",
        "Documents opened lately",
        "Opens notes.txt",
        "Opens records.csv",
        "Open, save and close documents",
        "What the status bar shows",
        "Shows the date in the long form",
        "What the status bar shows",
        "Ready",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(SampleTest, RunTakesThePercentBarFrom0To100) {
    form->intrinsic("cmdRun")->call("SetFocus");
    user::script::press(win::VK_SPACE);
    user::pumpPendingMessages();
    EXPECT_EQ(bar->get("Message").toString(), "Running");
    std::vector<int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        advance(50);
        seen.push_back(bar->get("FloodPercent").toLong());
    }
    // Only the first 49 samples must rise, since the bar falls back to 0 at the end. Index 48 is
    // the reading after 49 x 50 = 2450 ms, and the last one is at 3000 ms.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.begin() + 49));
    EXPECT_EQ(seen[48], 99);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(bar->get("Message").toString(), "Done");
    EXPECT_TRUE(form->intrinsic("cmdRun")->get("Enabled").toBool());
}

} // namespace
