#include "platform/shell/tests/ShellTestRoot.h"

#include "platform/kernel/Root.h"

#include <fstream>
#include <random>

namespace win::shell::test {

namespace fs = std::filesystem;

void ShellTestRoot::SetUp() {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("fw-shell-" + std::to_string(seed()));
    fs::create_directories(root_);
    setSuiteRoot(root_);
}

void ShellTestRoot::TearDown() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

fs::path ShellTestRoot::putFile(const std::string& platformPath,
                                const std::vector<uint8_t>& bytes) {
    const fs::path path = hostPath(platformPath);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

fs::path ShellTestRoot::putSystemFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    return putFile(systemDirectory() + "\\" + name, bytes);
}

} // namespace win::shell::test
