#pragma once
// A fresh suite root per test, with a helper to put files into it by platform path.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace win::shell::test {

class ShellTestRoot : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to the file a platform path names ("C:\DATA\x.ico"), creating its folders.
    std::filesystem::path putFile(const std::string& platformPath,
                                  const std::vector<uint8_t>& bytes);
    // The same for a file of the system directory.
    std::filesystem::path putSystemFile(const std::string& name, const std::vector<uint8_t>& bytes);

    std::filesystem::path root_;
};

} // namespace win::shell::test
