#pragma once
// The archive control's tests: the kit's fresh suite root and recording site, progress objects
// and a hosted archive control.

#include "archive/control/TresselPro.h"
#include "container/DispatchTable.h"
#include "container/Site.h"
#include "kit/testkit/RecordingSite.h"
#include "kit/testkit/SuiteRoot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace archive::test {

// Every test runs against its own suite root (Windows directory, registry); the files it
// archives and extracts live in the scratch folder beside the root.
class SuiteRootTest : public testkit::SuiteRootTest {
protected:
    std::string dataFolder() const { return scratch().string(); }
    // A file's bytes by platform path.
    static std::string readFile(const std::string& path);
    // Names of the files in the platform's Windows directory.
    static std::vector<std::string> windowsDirectoryFiles();
};

using testkit::RecordingSite;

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
