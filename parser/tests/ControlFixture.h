#pragma once
// A control hosted at run time in a fresh suite root, with a log of what the host saw (the kit's
// recording site): events by name and property-changed notifications as "changed:Name".

#include "kit/testkit/RecordingSite.h"
#include "kit/testkit/SuiteRoot.h"
#include "parser/control/Tokla32Ctrl.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace parser::test {

class ControlTest : public testkit::SuiteRootTest {
protected:
    void SetUp() override {
        SuiteRootTest::SetUp();
        ctrl_ = std::make_shared<CTokla32Ctrl>();
        ctrl_->setSite(&site_);
        ctrl_->initialize();
        ctrl_->initProperties();
        site_.watch(ctrl_);
        site_.onEvent = [this](const testkit::RecordedEvent& e) {
            if (onEvent) {
                onEvent(e.name);
            }
        };
    }
    void TearDown() override {
        ctrl_->setSite(nullptr);
        ctrl_.reset();
        SuiteRootTest::TearDown();
    }

    container::Dispatch& obj() { return *ctrl_; }
    std::string fld(int32_t i) { return ctrl_->get("Fld", {container::Variant(i)}).toString(); }
    int32_t getLong(std::string_view name) { return ctrl_->get(name).toLong(); }

    testkit::RecordingSite site_;
    std::vector<std::string>& log = site_.log;
    std::function<void(const std::string&)> onEvent;
    std::shared_ptr<CTokla32Ctrl> ctrl_;
};

} // namespace parser::test
