#pragma once
// A fresh suite root per test (the kit's fixture) without the build's system icon library,
// with a helper to put files into it by platform path.

#include "kit/testkit/SuiteRoot.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace win::shell::test {

class ShellTestRoot : public testkit::SuiteRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to the file a platform path names ("C:\DATA\x.ico"), creating its folders.
    std::filesystem::path putFile(const std::string& platformPath,
                                  const std::vector<uint8_t>& bytes);
    // The same for a file of the system directory.
    std::filesystem::path putSystemFile(const std::string& name, const std::vector<uint8_t>& bytes);
};

} // namespace win::shell::test
