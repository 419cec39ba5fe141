#pragma once
// A clean headless session per test with the intrinsic controls registered, forms built from
// form-file text, and scripted input aimed at a control's own coordinates.

#include "container/Variant.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/IntrinsicControl.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace controlstest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void pump();

    // Loads the form text ("form F { ... }" without the version line), shows it and pumps.
    std::shared_ptr<forms::Form> show(const std::string& body, bool userMode = true);
    forms::IntrinsicControl& control(const std::string& name, int32_t index = -1);
    // Records the named events of a control (by name, any index) into events, as "Name.Event".
    void record(const std::string& name, const std::string& event);

    // Input in a control's client pixels.
    void click(const std::string& name, int x, int y);
    void doubleClick(const std::string& name, int x, int y);
    void key(win::UINT vk);
    void type(const std::string& text);
    // Text as the window system's text input reaches the focus window: one WM_CHAR for each
    // byte of the UTF-8, in order.
    void typeText(const std::string& utf8);
    // A key with modifiers, "Ctrl+Shift+Left", "Shift+Insert", "F4", "Alt+Down", "A".
    void chord(const std::string& keys);
    // A run of chords separated by spaces; a part in quotes is typed as text ("'a b'").
    void keys(const std::string& script);
    void wheel(const std::string& name, int notches);
    win::POINT screenPoint(const std::string& name, int x, int y);
    win::COLORREF pixel(const std::string& name, int x, int y);
    int count(const std::string& entry) const;

    std::shared_ptr<forms::Form> form;
    std::vector<std::string> events;
};

} // namespace controlstest
