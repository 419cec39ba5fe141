/*
 * Gives shell tests a root of their own without the built system icons, plus helpers that write
 * files under platform paths. SetUp first lets the base class create the root, because the icon
 * directory setting is a path inside it, and TearDown undoes the two in reverse order.
 */
#include "platform/shell/tests/ShellTestRoot.h"

#include "platform/kernel/Root.h"

#include <cstdlib>
#include <fstream>

namespace win::shell::test {

namespace fs = std::filesystem;

void ShellTestRoot::SetUp() {
    SuiteRootTest::SetUp();
    // No system icon library unless a test puts one in: the build's own is not copied in.
    setenv("FORMWORK_ICON_DIR", (root() / "no-built-icons").c_str(), 1);
}

void ShellTestRoot::TearDown() {
    unsetenv("FORMWORK_ICON_DIR");
    SuiteRootTest::TearDown();
}

fs::path ShellTestRoot::putFile(const std::string& platformPath,
                                const std::vector<uint8_t>& bytes) {
    // Parent folders are created first, since opening the stream would fail in a missing one.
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
