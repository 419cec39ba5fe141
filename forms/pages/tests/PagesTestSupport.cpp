/*
 * Builds the session, form and property dialog that the page tests work on, and turns test steps
 * into simulated input. A test calls designForm first, then openPages, and only then field, click
 * and the typing helpers, since these look things up in the current form and dialog. Input helpers
 * pump messages before they return, so a test can check the outcome on its next line.
 */
#include "forms/pages/tests/PagesTestSupport.h"

#include "archive/control/TresselPro.h"
#include "container/ClassRegistry.h"
#include "forms/controls/IntrinsicControls.h"
#include "forms/file/FormFile.h"
#include "forms/pages/StandardPages.h"
#include "forms/runtime/ComponentSite.h"
#include "forms/runtime/FormLoader.h"
#include "forms/runtime/IntrinsicControl.h"
#include "parser/control/Tokla32Ctrl.h"
#include "platform/user/User.h"

namespace pagestest {

void PagesTest::SetUp() {
    user::resetHeadlessSession({1024, 768});
    forms::controls::registerIntrinsicControls();
    container::registerStaticClass(archive::TresselPro::classInfo());
    container::registerStaticClass(parser::CTokla32Ctrl::classInfo());
    // Message boxes are recorded and answered with OK, so none waits for a user. The lambda holds
    // this, which is why TearDown has to remove it.
    forms::setMsgBoxAnswerer([this](const forms::MsgBoxCall& call) {
        messages.push_back(call);
        return forms::vbOK;
    });
}

void PagesTest::TearDown() {
    // The dialog goes before the form whose object it edits.
    dialog.reset();
    form.reset();
    forms::setMsgBoxAnswerer(nullptr);
    user::resetHeadlessSession({1024, 768});
}

void PagesTest::pump() {
    // The limit of four rounds stops a handler that keeps posting messages from hanging the test.
    for (int round = 0; round < 4 && user::pumpPendingMessages() > 0; ++round) {
    }
}

std::shared_ptr<forms::Form> PagesTest::designForm(const std::string& body) {
    form = forms::loadForm(forms::parseFormFile("# Formwork form 1\n" + body),
                           forms::LoadOptions{false});
    form->show();
    pump();
    return form;
}

container::ObjectRef PagesTest::object(const std::string& name) const {
    // Components are reached through their site; other names fall back to the form's own controls.
    if (forms::ComponentSite* site = form->component(name)) {
        return site->object();
    }
    return form->control(name);
}

forms::pages::PageDialog& PagesTest::openPages(const std::string& name) {
    container::ObjectRef target = object(name);
    // This replaces any earlier dialog, so references from a previous openPages or field call are
    // dead afterwards.
    dialog = std::make_unique<forms::pages::PageDialog>(std::vector{target},
                                                        forms::pages::pagesFor(target));
    dialog->show(false);
    pump();
    return *dialog;
}

forms::IntrinsicControl& PagesTest::field(const std::string& name, int32_t page) {
    forms::IntrinsicControl* c =
        dialog->fieldControl(page < 0 ? dialog->currentPage() : page, name);
    if (c == nullptr) {
        // A gtest ASSERT needs a void function, so a missing field is reported by throwing.
        throw std::runtime_error("no field " + name);
    }
    return *c;
}

void PagesTest::click(forms::IntrinsicControl& control, int x, int y) {
    win::POINT p{x, y};
    // A control without its own window is hit through the form's: at (100, 50), the point (4, 4)
    // becomes form point (104, 54).
    if (control.hwnd()) {
        win::ClientToScreen(control.hwnd(), &p);
    } else {
        const win::RECT r = control.pixelBounds();
        p = {r.left + x, r.top + y};
        win::ClientToScreen(control.form()->hwnd(), &p);
    }
    user::script::click(p);
    pump();
}

void PagesTest::clickButton(const std::string& name) {
    forms::IntrinsicControl* b = dialog->form().intrinsic(name);
    ASSERT_NE(b, nullptr) << name;
    click(*b, 10, 8);
}

void PagesTest::typeKeys(const std::string& text) {
    for (char ch : text) {
        // Characters are passed as virtual key codes, which match ASCII only for digits and
        // upper-case letters.
        user::script::press(static_cast<win::UINT>(ch));
    }
    pump();
}

} // namespace pagestest
