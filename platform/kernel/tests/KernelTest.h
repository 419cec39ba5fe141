#pragma once
// The kernel's tests run each in a fresh suite root (the kit's fixture); environment variables
// are set for one scope.

#include "kit/testkit/SuiteRoot.h"
#include "platform/kernel/Root.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kerneltest {

namespace fs = std::filesystem;
using testkit::readHostFile;
using testkit::writeHostFile;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { old_ ? ::setenv(name_.c_str(), old_->c_str(), 1) : ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> old_;
};

using KernelTest = testkit::SuiteRootTest;

} // namespace kerneltest
