/*
 * Reports the main module's handle and its file path, which is held behind a mutex and is either
 * set by the host or derived from the running executable when first asked for.
 */
#include "platform/kernel/Module.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace win {

namespace {

constexpr uint32_t kMainModule = 0x400000; // where the main image traditionally loads

struct ModuleState {
    std::mutex lock;
    std::string path;
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

std::string defaultPath() {
    std::error_code ec;
    // With ec a failed read yields an empty path and no exception, which leads to the fallback
    // name.
    std::string name = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    if (ec || name.empty()) {
        name = "PROGRAM";
    }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "C:\\FORMWORK\\" + name + ".EXE";
}

} // namespace

HMODULE GetModuleHandleA(const char* moduleName) {
    return moduleName == nullptr ? HMODULE(kMainModule) : HMODULE();
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (module.value != kMainModule || buffer == nullptr || size == 0) {
        return 0;
    }
    const std::string path = mainModulePath();
    const size_t n = std::min<size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    // With size 5 and a longer path, four characters and the NUL are written and 5 is returned; a
    // path of exactly four fits and returns 4.
    return n < path.size() ? size : static_cast<DWORD>(n);
}

std::string mainModulePath() {
    ModuleState& s = state();
    std::lock_guard guard(s.lock);
    // Empty stands for not set, so storing an empty path brings the default back.
    if (s.path.empty()) {
        s.path = defaultPath();
    }
    return s.path;
}

void setMainModulePath(std::string platformPath) {
    ModuleState& s = state();
    std::lock_guard guard(s.lock);
    s.path = std::move(platformPath);
}

} // namespace win
