/*
 * Gives a test a private folder tree and points this process and its children at it, through
 * win::setSuiteRoot() and FORMWORK_ROOT. The destructor puts the variable back, drops the override
 * and deletes the tree. Two helpers write and read whole files as raw bytes.
 */
#include "kit/testkit/SuiteRoot.h"

#include "platform/kernel/Root.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testkit {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootVariable = "FORMWORK_ROOT";

// mkdtemp replaces the six X characters in place, so the pattern must be a writable buffer.
fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "fw-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder for the suite root");
    }
    return pattern;
}

} // namespace

ScopedSuiteRoot::ScopedSuiteRoot()
    : folder_(freshFolder()), root_(folder_ / "root"), scratch_(folder_ / "scratch") {
    fs::create_directories(root_);
    fs::create_directories(scratch_);
    // The text is copied because setenv may invalidate the pointer from getenv. An unset variable
    // leaves previousEnv_ empty, which tells the destructor to unset it again.
    if (const char* old = std::getenv(kRootVariable)) {
        previousEnv_ = old;
    }
    ::setenv(kRootVariable, root_.c_str(), 1);
    win::setSuiteRoot(root_);
}

ScopedSuiteRoot::~ScopedSuiteRoot() {
    if (previousEnv_) {
        ::setenv(kRootVariable, previousEnv_->c_str(), 1);
    } else {
        ::unsetenv(kRootVariable);
    }
    win::setSuiteRoot({});
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

fs::path writeHostFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string readHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace testkit
