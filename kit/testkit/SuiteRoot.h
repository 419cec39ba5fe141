#pragma once
// A fresh suite root for one test: a temporary folder that holds the root (Windows directory,
// system directory, registry files, drive table) and, beside it, a scratch folder for the
// test's own host files. The platform and any program the test starts (FORMWORK_ROOT) use the
// root while the object lives; afterwards the platform goes back to the environment's choice
// and the whole folder is removed.

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace testkit {

class ScopedSuiteRoot {
public:
    ScopedSuiteRoot();
    ~ScopedSuiteRoot();
    ScopedSuiteRoot(const ScopedSuiteRoot&) = delete;
    ScopedSuiteRoot& operator=(const ScopedSuiteRoot&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Host files of the test that are not part of the suite root.
    const std::filesystem::path& scratch() const { return scratch_; }
    // C: and the Windows directory on the host.
    std::filesystem::path driveC() const { return root_ / "drive_c"; }
    std::filesystem::path windowsFolder() const { return driveC() / "WINDOWS"; }

private:
    std::filesystem::path folder_;
    std::filesystem::path root_;
    std::filesystem::path scratch_;
    std::optional<std::string> previousEnv_;
};

// Writes bytes to a host file, creating its folders; returns the path.
std::filesystem::path writeHostFile(const std::filesystem::path& path, std::string_view bytes);
// A host file's bytes; empty when it cannot be read.
std::string readHostFile(const std::filesystem::path& path);

// A fixture whose every test runs in its own suite root.
class SuiteRootTest : public ::testing::Test {
protected:
    void SetUp() override { suite_.emplace(); }
    void TearDown() override { suite_.reset(); }

    const std::filesystem::path& root() const { return suite_->root(); }
    const std::filesystem::path& scratch() const { return suite_->scratch(); }
    std::filesystem::path driveC() const { return suite_->driveC(); }
    std::filesystem::path windowsFolder() const { return suite_->windowsFolder(); }
    // A file in the scratch folder; returns its host path as text.
    std::string writeScratch(const std::string& name, std::string_view bytes) const {
        return writeHostFile(scratch() / name, bytes).string();
    }

private:
    std::optional<ScopedSuiteRoot> suite_;
};

} // namespace testkit
