#pragma once
// A fresh suite root per test, a recording site, a progress object and a hosted archive
// control for the control's tests.

#include "archive/control/TresselPro.h"
#include "container/DispatchTable.h"
#include "container/Site.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace archive::test {

// Every test runs against its own suite root (Windows directory, registry) under /tmp.
class SuiteRootTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the test's data folder and returns its path.
    std::string writeData(const std::string& name, const std::string& bytes);
    std::string dataFolder() const { return data_.string(); }
    static std::string readFile(const std::string& path);
    // Names of the files in the platform's Windows directory.
    static std::vector<std::string> windowsDirectoryFiles();

    std::filesystem::path root_;
    std::filesystem::path data_;
};

class RecordingSite : public container::SimpleSite {
public:
    explicit RecordingSite(bool userMode = true) : SimpleSite(userMode) {}
    void propertyChanged(container::Control&, std::string_view name) override {
        changes.emplace_back(name);
    }
    void setExtent(container::Control&, int32_t width, int32_t height) override {
        extents.emplace_back(width, height);
    }
    std::vector<std::string> changes;
    std::vector<std::pair<int32_t, int32_t>> extents;
};

// A control hosted for one test: site first, then initialize, initProperties and resize.
struct HostedArchive {
    explicit HostedArchive(bool userMode = true, const container::PropertyBag* saved = nullptr);
    ~HostedArchive();
    HostedArchive(const HostedArchive&) = delete;
    HostedArchive& operator=(const HostedArchive&) = delete;

    TresselPro& operator*() { return *control; }
    TresselPro* operator->() { return control.get(); }
    int completedCount() const { return *completed; }

    RecordingSite site;
    std::shared_ptr<TresselPro> control;
    std::shared_ptr<int> completed = std::make_shared<int>(0);
};

// A progress object: "Value" is its default member; every assignment is recorded.
class ProgressRecorder : public container::DispatchObject<ProgressRecorder> {
public:
    static const container::DispatchTableBase& table();
    std::vector<double> values;
    container::Variant current = container::Variant(0.0);
};

// An object whose only member is "Caption": it has neither "Value" nor a default member.
class CaptionOnly : public container::DispatchObject<CaptionOnly> {
public:
    static const container::DispatchTableBase& table();
    std::string caption;
};

// "Caption" is the default member and "Value" has identifier 7: a progress object on which the
// default member and "Value" are different members.
class CaptionAndValue : public container::DispatchObject<CaptionAndValue> {
public:
    static const container::DispatchTableBase& table();
    std::string caption = "ready";
    std::vector<double> values;
};

} // namespace archive::test
