#pragma once
// Shared set-up of the form host tests: a clean headless session per test, and small controls
// that stand in for the intrinsic controls and for a component.

#include "container/Control.h"
#include "container/DispatchTable.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/Members.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace formstest {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Dispatches everything pending.
    static void pump();
};

// A button-like intrinsic control with Caption, Default and Cancel ("Test.Button").
class TestButton : public container::DispatchObject<TestButton, forms::IntrinsicControl> {
public:
    TestButton();
    static const container::DispatchTableBase& table();
    std::string caption;
    bool isDefault = false;
    bool isCancel = false;
};

// A container with a drawing surface ("Test.Panel"), as frames and picture boxes are.
class TestPanel : public container::DispatchObject<TestPanel, forms::IntrinsicControl> {
public:
    TestPanel();
    static const container::DispatchTableBase& table();
    bool isContainer() const override { return true; }
    forms::Canvas* canvas() override { return &canvas_; }
    void canvasChanged() {}
    void placed() override { canvas_.attach(hwnd()); }

private:
    forms::Canvas canvas_;
};

// A component that records its lifecycle and guards properties by mode ("Test.Recorder").
//   Level      read/write, saved (default 1)
//   RunOnly    setting at design time only: 382 at run time
//   Fixed      read-only: 383
//   Locked     setting never permitted: 387
//   DesignRead reading at design time only: 393 at run time
//   Secret     write-only: 394 on reading
class Recorder : public container::DispatchObject<Recorder, container::Control> {
public:
    static const container::DispatchTableBase& table();
    static std::vector<std::string>& log();

    void initialize() override { log().push_back("initialize"); }
    void initProperties() override { log().push_back("initProperties"); }
    void readProperties(const container::PropertyBag& bag) override;
    void writeProperties(container::PropertyBag& bag) const override;
    void resize() override { log().push_back("resize"); }
    void show() override { log().push_back("show"); }
    void paint(win::HDC dc, const win::RECT& bounds) override;
    void ambientChanged(std::string_view name) override {
        log().push_back("ambientChanged:" + std::string(name));
    }
    void terminate() override { log().push_back("terminate"); }
    void ping() { raiseEvent("Ping", {}); }

    int32_t level = 1;
    std::string runOnly;
};

void registerTestClasses();

} // namespace formstest
