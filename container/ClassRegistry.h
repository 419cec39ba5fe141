#pragma once
// Classes by programmatic identifier. A control library is a loadable module that exports the
// four registration entry points (see ModuleExports.h); registering it writes the platform
// registry, and creating a class by its programmatic identifier loads the module on first use.
// Tests and static hosts may also register a class in-process.

#include "container/Dispatch.h"
#include "platform/kernel/Handles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace container {

// Status bits declared at registration.
inline constexpr uint32_t OLEMISC_INVISIBLEATRUNTIME = 0x400;
inline constexpr uint32_t OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
inline constexpr uint32_t OLEMISC_INSIDEOUT = 0x80;
inline constexpr uint32_t OLEMISC_CANTLINKINSIDE = 0x10;
inline constexpr uint32_t OLEMISC_RECOMPOSEONRESIZE = 0x1;
inline constexpr uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;
inline constexpr uint32_t OLEMISC_SIMPLEFRAME = 0x10000; // control container
inline constexpr uint32_t OLEMISC_ALIGNABLE = 0x8000;

struct ClassInfo {
    std::string progId;      // "KVPro.TresselPro"
    std::string clsid;       // "{...}", the implementer's own
    std::string typeName;    // "Tokla32 Control"
    std::string typeLibName; // "KVPro"
    std::string typeLibId;   // "{...}"
    std::string typeLibVersion = "1.0";
    std::string typeLibHelp; // "Tressel Pro"
    uint32_t miscStatus = 0;
    bool insertable = false;
    bool isControl = true;
    std::function<ObjectRef()> create;
};

// A class factory, as a module hands it out.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual ObjectRef createInstance() = 0;
};

// Registers a class in this process only (no module, no registry).
void registerStaticClass(ClassInfo info);
void unregisterStaticClass(std::string_view progId);

// Creates an object by programmatic identifier: an in-process class first, otherwise the
// module named in the registry (loaded once). Raises 429-style errors as the host would:
// win::RuntimeError(429, "ActiveX component can't create object") when the identifier is unknown
// or its module cannot be loaded.
ObjectRef createObject(std::string_view progId);

// Calls a module's DllRegisterServer / DllUnregisterServer (loads it first). Returns its result,
// or E_FAIL when the module cannot be loaded or lacks the entry point.
win::HRESULT registerModule(const std::string& modulePath);
win::HRESULT unregisterModule(const std::string& modulePath);

// The registry layout a module's registration writes, and what createObject reads.
win::HRESULT writeClassRegistration(const ClassInfo& info, const std::string& modulePath);
win::HRESULT removeClassRegistration(const ClassInfo& info);
// The module path registered for a programmatic identifier, or empty.
std::string registeredModule(std::string_view progId);
// The status bits a class declared at registration (OLEMISC_...); 0 when it is unknown.
uint32_t classMiscStatus(std::string_view progId);

// Registers every control module (*.ocx, *.dll) of a folder that is not yet registered with
// that path. Without an argument: $FORMWORK_MODULE_DIR, else the "modules" folder beside the
// running program's folder (build/bin -> build/modules). Returns how many were registered.
int registerBuiltModules(const std::string& folder = {});

inline constexpr int32_t kErrCantCreateObject = 429;

} // namespace container
