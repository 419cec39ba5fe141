/*
 * Drives a modal dialog from inside its own loop. run() makes the blocking call, and the idle
 * handler it installs performs one step each time the loop runs dry; the handler returns true to
 * keep the loop going and false to end it. The static helpers find the dialog through the active
 * window, so they work only while it is up. SetUp() and TearDown() put the shared session, files,
 * message box answerer and control in place and clear them again.
 */
#include "forms/commondialog/tests/DialogDriver.h"

#include "forms/commondialog/FileDialog.h"
#include "forms/controls/IntrinsicControls.h"
#include "kit/testkit/ErrorOf.h"
#include "platform/display/KeyCodes.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ScriptedInput.h"
#include "platform/user/User.h"

#include <fstream>

namespace commondialogtest {

namespace fs = std::filesystem;
using container::Variant;

void DialogTest::SetUp() {
    SuiteRootTest::SetUp();
    user::resetHeadlessSession({1024, 768});
    forms::controls::registerIntrinsicControls();
    // hostPath maps C: into the suite root, so the base class's SetUp() must have run first.
    data = win::hostPath("C:\\");
    data /= "DATA";
    // Creates DATA and Sub together; both must exist before the loop writes into them.
    fs::create_directories(data / "Sub");
    for (const char* name : {"beach.jpg", "logo.BMP", "notes.txt", "song.wav", "Sub/deep.txt"}) {
        std::ofstream(data / name) << "x";
    }
    // The answerer captures this and outlives SetUp(), so TearDown() has to remove it. Each box is
    // recorded before an answer is looked up, so boxes that get the fallback are recorded too.
    forms::setMsgBoxAnswerer([this](const forms::MsgBoxCall& call) {
        boxes.push_back(call);
        if (answers.empty()) {
            return forms::vbOK;
        }
        int32_t answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    control = std::make_shared<forms::commondialog::CommonDialog>();
    control->initProperties();
    control->let("InitDir", "C:\\DATA");
}

void DialogTest::TearDown() {
    control.reset();
    forms::setMsgBoxAnswerer(nullptr);
    user::setIdleHandler(nullptr);
    user::resetHeadlessSession({1024, 768});
    SuiteRootTest::TearDown();
}

int32_t DialogTest::run(const char* method, std::vector<Step> steps, container::ObjectRef target) {
    size_t next = 0;
    abandoned = false;
    // The handler refers to locals of run(), so it must be taken out before run() returns.
    user::setIdleHandler([&] {
        if (next < steps.size()) {
            try {
                // next advances before the step is called, so a loop nested inside a step goes on
                // with the following step instead of repeating this one. It also makes the number
                // in the failure message 1-based.
                steps[next++]();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "step " << next << ": " << e.what();
                return false;
            }
            return true;
        }
        // No steps are left, yet the loop is idle again: a form still visible here means no step
        // closed the dialog. Returning false then ends the wait.
        forms::Form* open = forms::formOfWindow(win::GetActiveWindow());
        abandoned = open != nullptr && open->visible();
        return false;
    });
    const testkit::RaisedError raised =
        testkit::errorOf([&] { (target ? target : control)->call(method); });
    errorText = raised.text;
    user::setIdleHandler(nullptr);
    // An abandoned dialog leaves the quit that ended its loop behind.
    user::clearQueue();
    EXPECT_EQ(next, steps.size()) << "the dialog closed before every step ran";
    return raised.number;
}

forms::Form& DialogTest::dialog() {
    forms::Form* form = forms::formOfWindow(win::GetActiveWindow());
    // Matching the form's name keeps a step from acting on some other active form. The exception
    // thrown here is caught in run() and reported as that step's failure.
    if (form == nullptr || form->name() != forms::commondialog::FileDialog::kFormName) {
        throw std::runtime_error("no file dialog is active");
    }
    return *form;
}

forms::IntrinsicControl& DialogTest::in(const char* name) {
    forms::IntrinsicControl* c = dialog().intrinsic(name);
    if (c == nullptr) {
        throw std::runtime_error(std::string("the dialog has no ") + name);
    }
    return *c;
}

std::vector<std::string> DialogTest::listed(const char* name) {
    forms::IntrinsicControl& list = in(name);
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.get("ListCount").toLong(); ++i) {
        out.push_back(list.get("List", {Variant(i)}).toString());
    }
    return out;
}

std::string DialogTest::text(const char* name) {
    forms::IntrinsicControl& c = in(name);
    return c.get(c.typeInfo().member("Caption") ? "Caption" : "Text").toString();
}

void DialogTest::typeName(const std::string& text) {
    // Sets the property directly, without key presses.
    in("txtFileName").let("Text", text);
}

void DialogTest::press(int vk) {
    user::script::press(static_cast<win::UINT>(vk));
}

void DialogTest::click(const char* name, int x, int y) {
    // x and y count from the control's own client corner and are converted because the scripted
    // click takes a screen point: with that corner at (100, 80), (5, 5) clicks at (105, 85).
    win::POINT p{x, y};
    win::ClientToScreen(in(name).hwnd(), &p);
    user::script::click(p);
}

} // namespace commondialogtest
