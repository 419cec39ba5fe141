// regsvr32 [/s] [/u] MODULE
// The platform's registration tool: calls a control module's DllRegisterServer (or, with /u,
// DllUnregisterServer). Installed into the system directory as "Regsvr32.exe".

#include "container/ClassRegistry.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    bool silent = false;
    bool unregister = false;
    std::string module;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "/s" || a == "/S" || a == "-s") {
            silent = true;
        } else if (a == "/u" || a == "/U" || a == "-u") {
            unregister = true;
        } else {
            module = a;
        }
    }
    if (module.empty()) {
        std::fprintf(stderr, "usage: regsvr32 [/s] [/u] MODULE\n");
        return 2;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    win::HRESULT hr =
        unregister ? container::unregisterModule(module) : container::registerModule(module);
    if (!silent) {
        if (hr == win::S_OK) {
            std::printf("%s in %s succeeded.\n", entry, module.c_str());
        } else {
            std::printf("%s in %s failed.\nReturn code was: 0x%08x\n", entry, module.c_str(),
                        static_cast<unsigned>(hr));
        }
    }
    return hr == win::S_OK ? 0 : 1;
}
