#pragma once
// A clean headless session per test with the archive and record parser controls registered in
// this process, a design-time form built from form-file text, and the property dialog of one of
// its objects driven through real input.

#include "forms/pages/PageDialog.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Interaction.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pagestest {

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void pump();

    // Loads "form F { ... }" at design time.
    std::shared_ptr<forms::Form> designForm(const std::string& body);
    // The object a property browser shows for a control of the form: a component or an
    // intrinsic control.
    container::ObjectRef object(const std::string& name) const;
    // Opens the property dialog of a control of the form (modeless) and pumps.
    forms::pages::PageDialog& openPages(const std::string& name);

    forms::IntrinsicControl& field(const std::string& name, int32_t page = -1);
    // Input aimed at a control's client pixels.
    void click(forms::IntrinsicControl& control, int x = 4, int y = 4);
    void clickButton(const std::string& name);
    void typeKeys(const std::string& upperCaseOrDigits);

    std::shared_ptr<forms::Form> form;
    std::unique_ptr<forms::pages::PageDialog> dialog;
    std::vector<forms::MsgBoxCall> messages;
};

} // namespace pagestest
