// fwroot [--quiet]
// Prepares the suite root for the programs of this build: installs the registration tool into
// the system directory under the name installers start ("Regsvr32.exe") and registers every
// control module of the build, and puts the suite's icon libraries into the system directory.

#include "container/ClassRegistry.h"
#include "platform/kernel/Root.h"
#include "platform/shell/IconPaths.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool quiet = argc > 1 && std::strcmp(argv[1], "--quiet") == 0;
    std::error_code ec;
    fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    fs::path system = win::hostPath(win::systemDirectory());
    fs::create_directories(system, ec);

    fs::path tool = system / "Regsvr32.exe";
    fs::copy_file(bin / "regsvr32", tool, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "fwroot: cannot install %s: %s\n", tool.c_str(), ec.message().c_str());
        return 1;
    }
    int modules = container::registerBuiltModules();
    int icons = win::installSystemIcons(win::builtIconDirectory());
    if (!quiet) {
        std::printf("suite root %s: registration tool installed, %d modules registered, %d icon "
                    "libraries installed\n",
                    win::suiteRoot().c_str(), modules, icons);
    }
    return 0;
}
