/*
 * Finds a class by its programmatic identifier and creates objects of it, from an in-process table
 * first and otherwise from a loadable module. The registry leads from identifier to CLSID to
 * module path; writeClassRegistration lays down those keys, and createObject, registeredModule and
 * classMiscStatus follow them. Modules are opened through loadModule, which keeps one handle for
 * each host path, whether the module is wanted for creation or for its registration entry points.
 * registerBuiltModules has to run, or a module be registered otherwise, before createObject can
 * find a class that is not in-process.
 */
#include "container/ClassRegistry.h"

#include "container/TypeInfo.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/Root.h"
#include "platform/kernel/RuntimeError.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

namespace container {

namespace {

using win::HKEY_CLASSES_ROOT;

// Folds ASCII letters only, so the keys of the in-process table do not depend on the locale.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Built on first use, so a class may be registered from a static initialiser in another source
// file.
std::map<std::string, ClassInfo>& staticClasses() {
    static std::map<std::string, ClassInfo> classes;
    return classes;
}

// A loaded module. Modules stay loaded for the life of the process: objects, their vtables and
// the handlers they gave out live in the module's code, and a host may still hold any of them.
struct LoadedModule {
    void* handle = nullptr;
};

std::map<std::string, LoadedModule>& loadedModules() {
    static std::map<std::string, LoadedModule> modules;
    return modules;
}

// Returns null on failure and does not remember it, so a later call tries again. RTLD_NOW makes an
// unresolved symbol fail here instead of in the middle of a later call; RTLD_LOCAL keeps the
// equally named entry points of different modules apart.
void* loadModule(const std::string& path) {
    std::string host = win::hostPath(path).string();
    auto& modules = loadedModules();
    if (auto it = modules.find(host); it != modules.end()) {
        return it->second.handle;
    }
    void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    modules[host] = LoadedModule{handle};
    return handle;
}

[[noreturn]] void cannotCreate() {
    throw win::RuntimeError(kErrCantCreateObject, "ActiveX component can't create object");
}

// "TOKLA32.Tokla32Ctrl.1" -> "TOKLA32.Tokla32Ctrl"; empty when the identifier has no version.
std::string versionIndependent(const std::string& progId) {
    auto dot = progId.rfind('.');
    // An identifier with a single dot has no version part, even when digits follow: Lib.1 gives an
    // empty result, as does one that ends in a dot.
    if (dot == std::string::npos || dot + 1 == progId.size() || progId.find('.') == dot) {
        return {};
    }
    for (size_t i = dot + 1; i < progId.size(); ++i) {
        if (progId[i] < '0' || progId[i] > '9') {
            return {};
        }
    }
    return progId.substr(0, dot);
}

std::filesystem::path runningProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

} // namespace

// Replaces an earlier entry whose identifier differs at most in case.
void registerStaticClass(ClassInfo info) {
    std::string key = lowered(info.progId);
    staticClasses()[key] = std::move(info);
}

void unregisterStaticClass(std::string_view progId) {
    staticClasses().erase(lowered(progId));
}

// Looks in the registry only, so a class known just in-process gives an empty path. The empty
// value name asks for the key's default value.
std::string registeredModule(std::string_view progId) {
    auto clsid = win::registryText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID", "");
    if (!clsid || clsid->empty()) {
        return {};
    }
    auto path = win::registryText(HKEY_CLASSES_ROOT, "CLSID\\" + *clsid + "\\InprocServer32", "");
    return path.value_or("");
}

uint32_t classMiscStatus(std::string_view progId) {
    if (auto it = staticClasses().find(lowered(progId)); it != staticClasses().end()) {
        return it->second.miscStatus;
    }
    auto clsid = win::registryText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID", "");
    if (!clsid || clsid->empty()) {
        return 0;
    }
    auto text = win::registryText(HKEY_CLASSES_ROOT, "CLSID\\" + *clsid + "\\MiscStatus", "");
    // The bits are stored as decimal text, the form writeClassRegistration gives them; text
    // without leading digits reads as 0.
    return text ? static_cast<uint32_t>(std::strtoul(text->c_str(), nullptr, 10)) : 0;
}

ObjectRef createObject(std::string_view progId) {
    // An in-process class wins over a registered one of the same name, and whatever its create
    // function returns is handed on unchecked.
    if (auto it = staticClasses().find(lowered(progId)); it != staticClasses().end()) {
        return it->second.create();
    }
    auto clsid = win::registryText(HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID", "");
    if (!clsid || clsid->empty()) {
        cannotCreate();
    }
    auto path = win::registryText(HKEY_CLASSES_ROOT, "CLSID\\" + *clsid + "\\InprocServer32", "");
    if (!path || path->empty()) {
        cannotCreate();
    }
    void* module = loadModule(*path);
    if (module == nullptr) {
        cannotCreate();
    }
    using GetClassObject = win::HRESULT (*)(const char*, void**);
    auto entry = reinterpret_cast<GetClassObject>(dlsym(module, "DllGetClassObject"));
    void* factory = nullptr;
    if (entry == nullptr || entry(clsid->c_str(), &factory) != win::S_OK || factory == nullptr) {
        cannotCreate();
    }
    // The pointer crossed the module boundary as void*, so the module must have stored exactly a
    // ClassFactory*; a pointer to a derived class could have another address. The factory is not
    // deleted here.
    ObjectRef object = static_cast<ClassFactory*>(factory)->createInstance();
    if (!object) {
        cannotCreate();
    }
    return object;
}

namespace {

win::HRESULT callEntry(const std::string& modulePath, const char* name) {
    void* module = loadModule(modulePath);
    if (module == nullptr) {
        return win::E_FAIL;
    }
    using Entry = win::HRESULT (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, name));
    return entry == nullptr ? win::E_FAIL : entry();
}

} // namespace

win::HRESULT registerModule(const std::string& modulePath) {
    return callEntry(modulePath, "DllRegisterServer");
}

win::HRESULT unregisterModule(const std::string& modulePath) {
    return callEntry(modulePath, "DllUnregisterServer");
}

win::HRESULT writeClassRegistration(const ClassInfo& info, const std::string& modulePath) {
    bool ok = true;
    auto text = [&ok](const std::string& key, const std::string& name, const std::string& value) {
        // The write stands before && ok so that it still runs after an earlier failure; the other
        // way round, the first failure would skip the remaining keys.
        ok = win::setRegistryText(HKEY_CLASSES_ROOT, key, name, value) && ok;
    };
    if (!info.typeLibId.empty()) {
        std::string lib = "TypeLib\\" + info.typeLibId + "\\" + info.typeLibVersion;
        text(lib, "", info.typeLibHelp.empty() ? info.typeLibName : info.typeLibHelp);
        text(lib + "\\0\\win32", "", modulePath);
        // A type library failure ends the registration before any class key is written, and has
        // its own result code.
        if (!ok) {
            return win::SELFREG_E_TYPELIB;
        }
    }
    std::string cls = "CLSID\\" + info.clsid;
    text(cls, "", info.typeName);
    text(cls + "\\InprocServer32", "", modulePath);
    text(cls + "\\ProgID", "", info.progId);
    text(cls + "\\MiscStatus", "", std::to_string(info.miscStatus));
    if (!info.typeLibId.empty()) {
        text(cls + "\\TypeLib", "", info.typeLibId);
    }
    // Control and Insertable are markers: the presence of the key counts, not its empty text.
    if (info.isControl) {
        text(cls + "\\Control", "", "");
    }
    if (info.insertable) {
        text(cls + "\\Insertable", "", "");
    }
    text(info.progId, "", info.typeName);
    text(info.progId + "\\CLSID", "", info.clsid);
    // For TOKLA32.Tokla32Ctrl.1 this also registers TOKLA32.Tokla32Ctrl with the same CLSID, so
    // createObject accepts either name.
    if (std::string base = versionIndependent(info.progId); !base.empty()) {
        text(cls + "\\VersionIndependentProgID", "", base);
        text(base, "", info.typeName);
        text(base + "\\CLSID", "", info.clsid);
        text(base + "\\CurVer", "", info.progId);
    }
    return ok ? win::S_OK : win::SELFREG_E_CLASS;
}

// The results of the deletes are not looked at, so removing a class that was never registered also
// returns S_OK.
win::HRESULT removeClassRegistration(const ClassInfo& info) {
    win::RegDeleteKeyA(HKEY_CLASSES_ROOT, "CLSID\\" + info.clsid);
    win::RegDeleteKeyA(HKEY_CLASSES_ROOT, info.progId);
    if (std::string base = versionIndependent(info.progId); !base.empty()) {
        win::RegDeleteKeyA(HKEY_CLASSES_ROOT, base);
    }
    if (!info.typeLibId.empty()) {
        win::RegDeleteKeyA(HKEY_CLASSES_ROOT, "TypeLib\\" + info.typeLibId);
    }
    return win::S_OK;
}

int registerBuiltModules(const std::string& folder) {
    std::filesystem::path dir;
    if (!folder.empty()) {
        dir = folder;
    } else if (const char* env = std::getenv("FORMWORK_MODULE_DIR"); env && *env) {
        dir = env;
    } else {
        dir = runningProgramFolder().parent_path() / "modules";
    }
    // Modules already registered with their path are left alone: registering rewrites the
    // registry files, and hosts call this at every start.
    std::set<std::string> registered;
    for (const auto& clsid : win::registrySubKeys(HKEY_CLASSES_ROOT, "CLSID")) {
        if (auto path =
                win::registryText(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "")) {
            registered.insert(*path);
        }
    }
    std::error_code ec;
    int count = 0;
    // With ec given, a folder that is missing or cannot be opened yields an empty range instead of
    // an exception, and the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        auto ext = lowered(entry.path().extension().string());
        if (!entry.is_regular_file() || (ext != ".ocx" && ext != ".dll")) {
            continue;
        }
        std::string path = std::filesystem::absolute(entry.path()).string();
        // Paths are compared as exact text, hence the absolute form above. A module that fails to
        // register is left out of the count and the scan goes on.
        if (registered.count(path) == 0 && registerModule(path) == win::S_OK) {
            ++count;
        }
    }
    return count;
}

} // namespace container
