#pragma once
// The four entry points of a control library. A module's source names its classes once:
//
//   FORMWORK_MODULE_CLASSES { return {archive::TresselPro::classInfo()}; }
//
// and gets DllRegisterServer, DllUnregisterServer, DllGetClassObject and DllCanUnloadNow.

#include "container/ClassRegistry.h"

#include <vector>

namespace container {

// Live objects handed out by the module's factories; DllCanUnloadNow answers S_OK at zero.
void moduleObjectCreated();
void moduleObjectDestroyed();
long moduleObjectCount();

// Creates an object and counts it for the module's lifetime.
ObjectRef createCounted(const ClassInfo& info);

} // namespace container

// The classes of the module, defined once in each module's source.
std::vector<container::ClassInfo> formworkModuleClasses();

#define FORMWORK_MODULE_CLASSES std::vector<container::ClassInfo> formworkModuleClasses()

extern "C" {
win::HRESULT DllRegisterServer();
win::HRESULT DllUnregisterServer();
// clsid: the class identifier text; on success *factory receives a container::ClassFactory*
// owned by the module (valid while the module is loaded).
win::HRESULT DllGetClassObject(const char* clsid, void** factory);
win::HRESULT DllCanUnloadNow();
}
