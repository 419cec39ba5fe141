#pragma once
// A headless session in which a test runs the control's dialogs and acts on them while they
// wait for the user: each step runs the next time the dialog's loop has nothing to do, and may
// post input (keys, clicks) or set a control's properties. The files live on drive C: of a
// fresh suite root, in C:\DATA.

#include "forms/commondialog/CommonDialog.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Interaction.h"
#include "forms/runtime/IntrinsicControl.h"
#include "kit/testkit/SuiteRoot.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace commondialogtest {

using Step = std::function<void()>;

class DialogTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls ShowOpen or ShowSave by name (on `target`, else on `control`) while the steps drive
    // the dialog; returns the run-time error number it raised (0: none). `abandoned` tells
    // whether the steps ran out with a dialog still open (it is then closed as if cancelled).
    int32_t run(const char* method, std::vector<Step> steps, container::ObjectRef target = {});

public:
    // Inside a step: the dialog on screen and its controls by name.
    static forms::Form& dialog();
    static forms::IntrinsicControl& in(const char* name);
    static std::vector<std::string> listed(const char* name = "filFiles");
    static void typeName(const std::string& text);
    static void press(int vk);
    static void click(const char* name, int x, int y);
    // A control's Caption, or its Text when it has no caption.
    static std::string text(const char* name);

protected:
    // Message boxes shown by the dialog are answered from this list, in order (vbOK when it
    // runs out) and recorded in boxes.
    std::vector<int32_t> answers;
    std::vector<forms::MsgBoxCall> boxes;

    std::shared_ptr<forms::commondialog::CommonDialog> control;
    std::filesystem::path data; // C:\DATA on the host
    bool abandoned = false;
    std::string errorText;
};

} // namespace commondialogtest
