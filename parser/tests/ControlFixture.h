#pragma once
// A control hosted at run time in a fresh suite root, with a log of what the host saw: events
// by name and property-changed notifications as "changed:Name".

#include "container/Host.h"
#include "parser/control/Tokla32Ctrl.h"
#include "platform/kernel/Root.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace parser::test {

class LoggingSite : public container::SimpleSite {
public:
    explicit LoggingSite(std::vector<std::string>& log) : log_(log) {}
    void propertyChanged(container::Control&, std::string_view name) override {
        log_.push_back("changed:" + std::string(name));
    }
    bool showInformation(std::string_view caption, std::string_view text) override {
        log_.push_back("box:" + std::string(caption) + "|" + std::string(text));
        return true;
    }

private:
    std::vector<std::string>& log_;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tokla-root-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        win::setSuiteRoot(root_);
        ctrl_ = std::make_shared<CTokla32Ctrl>();
        ctrl_->setSite(&site_);
        ctrl_->initialize();
        ctrl_->initProperties();
        ctrl_->connect([this](const container::EventInfo& e, std::span<container::Variant>) {
            log.push_back(e.name);
            if (onEvent) {
                onEvent(e.name);
            }
        });
    }
    void TearDown() override {
        ctrl_->setSite(nullptr);
        ctrl_.reset();
        std::filesystem::remove_all(root_);
    }

    container::Dispatch& obj() { return *ctrl_; }
    std::string fld(int32_t i) { return ctrl_->get("Fld", {container::Variant(i)}).toString(); }
    int32_t getLong(std::string_view name) { return ctrl_->get(name).toLong(); }

    std::vector<std::string> log;
    std::function<void(const std::string&)> onEvent;
    std::filesystem::path root_;
    LoggingSite site_{log};
    std::shared_ptr<CTokla32Ctrl> ctrl_;
};

} // namespace parser::test
