#include "platform/kernel/LocaleServices.h"

#include "platform/kernel/RuntimeError.h"

#include <dlfcn.h>
#include <filesystem>

namespace win::kernel {

namespace {

// The library lies beside this one (both come from the same build).
std::string libraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&localeServices), &info) == 0 ||
        info.dli_fname == nullptr) {
        return FW_KERNEL_ICU_FILE;
    }
    return (std::filesystem::path(info.dli_fname).parent_path() / FW_KERNEL_ICU_FILE).string();
}

const LocaleServices* load() {
    const std::string path = libraryPath();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        throw RuntimeError(err::FileNotFound, "The locale library could not be loaded: " + path +
                                                  ": " + (why != nullptr ? why : "unknown error"));
    }
    // Never unloaded: ICU keeps state of its own until the program ends.
    using Entry = const LocaleServices* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "formworkLocaleServices"));
    if (entry == nullptr) {
        throw RuntimeError(err::FileNotFound, "The locale library has no services: " + path);
    }
    return entry();
}

} // namespace

const LocaleServices& localeServices() {
    static const LocaleServices* services = load();
    return *services;
}

} // namespace win::kernel
