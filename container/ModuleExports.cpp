// Compiled into every control module (not into the container library): each module counts its
// own objects and answers for its own classes.
#include "container/ModuleExports.h"

#include "container/TypeInfo.h"

#include <atomic>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <string>

namespace container {

namespace {

// Atomic, so that objects created or released on different threads keep the count right.
std::atomic<long> gObjects{0};

// Keeps the module's object count right however the object is released.
struct CountedObject {
    ObjectRef object;
    ~CountedObject() { moduleObjectDestroyed(); }
};

class ModuleFactory : public ClassFactory {
public:
    explicit ModuleFactory(ClassInfo info) : info_(std::move(info)) {}
    ObjectRef createInstance() override { return createCounted(info_); }

private:
    // A copy, because formworkModuleClasses returns its list by value and the factory outlives
    // that list.
    ClassInfo info_;
};

std::string modulePath() {
    Dl_info info{};
    // dladdr reports the file that contains a given address, here that of one of the module's own
    // entry points.
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

} // namespace

void moduleObjectCreated() {
    ++gObjects;
}
void moduleObjectDestroyed() {
    --gObjects;
}
long moduleObjectCount() {
    return gObjects.load();
}

// The returned reference points at the object but shares ownership of the holder. When the last
// such reference goes, the holder's destructor lowers the count. A failed creation returns null
// and is not counted.
ObjectRef createCounted(const ClassInfo& info) {
    ObjectRef object = info.create();
    if (!object) {
        return nullptr;
    }
    auto holder = std::make_shared<CountedObject>();
    holder->object = object;
    moduleObjectCreated();
    return ObjectRef(holder, object.get());
}

} // namespace container

extern "C" {

win::HRESULT DllRegisterServer() {
    std::string path = container::modulePath();
    for (const auto& info : formworkModuleClasses()) {
        // The first failure ends the loop, and classes written before it stay registered.
        if (win::HRESULT hr = container::writeClassRegistration(info, path); hr != win::S_OK) {
            return hr;
        }
    }
    return win::S_OK;
}

win::HRESULT DllUnregisterServer() {
    for (const auto& info : formworkModuleClasses()) {
        container::removeClassRegistration(info);
    }
    return win::S_OK;
}

win::HRESULT DllGetClassObject(const char* clsid, void** factory) {
    if (clsid == nullptr || factory == nullptr) {
        return win::E_FAIL;
    }
    *factory = nullptr;
    // One factory per class is made on first request and kept, so the pointers handed out stay
    // valid and a repeated request gets the same factory.
    static std::map<std::string, std::unique_ptr<container::ModuleFactory>> factories;
    for (const auto& info : formworkModuleClasses()) {
        if (container::equalsNoCase(info.clsid, clsid)) {
            auto& f = factories[info.clsid];
            if (!f) {
                f = std::make_unique<container::ModuleFactory>(info);
            }
            *factory = static_cast<container::ClassFactory*>(f.get());
            return win::S_OK;
        }
    }
    return win::CLASS_E_CLASSNOTAVAILABLE;
}

// Objects made through createCounted are what keeps the module loaded; a factory does not add to
// the count.
win::HRESULT DllCanUnloadNow() {
    return container::moduleObjectCount() == 0 ? win::S_OK : win::S_FALSE;
}
}
