// kvarc: the archive control on the command line. It hosts KVPro.TresselPro through the
// container and drives it only by late binding, as any host program would.
//
//   kvarc add ARCHIVE FILE... [--level N] [--password P]
//   kvarc list ARCHIVE
//   kvarc extract ARCHIVE INDEX OUTPUT [--password P] [--level N]

#include "container/ClassRegistry.h"
#include "container/Host.h"
#include "platform/kernel/RuntimeError.h"
#include "tools/kvarc/ArchiveName.h"
#include "tools/kvarc/ProgressBar.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using container::ObjectRef;
using container::Variant;

struct Options {
    std::string command;
    std::vector<std::string> operands;
    std::optional<int> level;
    std::optional<std::string> password;
};

int usage() {
    std::cerr << "usage: kvarc add ARCHIVE FILE... [--level N] [--password P]\n"
                 "       kvarc list ARCHIVE\n"
                 "       kvarc extract ARCHIVE INDEX OUTPUT [--password P] [--level N]\n";
    return 2;
}

std::optional<Options> parse(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    Options o;
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--level" || arg == "--password") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--password") {
                o.password = value;
            } else {
                try {
                    o.level = std::stoi(value);
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            }
        } else if (arg.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            o.operands.push_back(arg);
        }
    }
    return o;
}

// Names the archive through Destination, OutPutFile and, for another extension, Extension.
void nameArchive(const ObjectRef& control, const std::string& path) {
    const kvarc::ArchiveName name = kvarc::splitArchivePath(path);
    control->let("Destination", name.destination);
    control->let("OutPutFile", name.outputFile);
    control->let("UseExtension", name.useExtension);
    control->let("Extension", name.extension);
}

void applyCommon(const ObjectRef& control, const Options& o) {
    if (o.level) {
        control->let("Level", Variant(static_cast<int32_t>(*o.level)));
    }
    if (o.password) {
        control->let("Password", *o.password);
    }
}

int add(const ObjectRef& control, const Options& o) {
    if (o.operands.size() < 2) {
        return usage();
    }
    std::string sources;
    for (size_t i = 1; i < o.operands.size(); ++i) {
        // The control takes its sources as one comma-separated list.
        if (o.operands[i].find(',') != std::string::npos) {
            std::cerr << "kvarc: a file name with a comma cannot be archived: " << o.operands[i]
                      << "\n";
            return 2;
        }
        // Full paths, so that each entry records its file's name.
        sources += (i > 1 ? "," : "") + std::filesystem::absolute(o.operands[i]).string();
    }
    nameArchive(control, o.operands[0]);
    applyCommon(control, o);
    control->let("SourceFile", sources);
    control->call("Compress");
    return 0;
}

int list(const ObjectRef& control, const Options& o) {
    if (o.operands.size() != 1) {
        return usage();
    }
    control->let("SourceFile", o.operands[0]);
    for (int16_t entry = 1;; ++entry) {
        std::vector<Variant> args{Variant(entry)};
        try {
            control->call("Files", args);
        } catch (const win::RuntimeError& e) {
            // Files counts the entries before it complains about the number.
            if (e.number() == 7450 && control->get("MaxFiles").toLong() < entry) {
                return 0;
            }
            throw;
        }
        std::cout << entry << " " << control->get("FileProperties").toString() << "\n";
        if (entry >= control->get("MaxFiles").toLong()) {
            return 0;
        }
    }
}

int extract(const ObjectRef& control, const Options& o) {
    if (o.operands.size() != 3) {
        return usage();
    }
    int16_t entry = 0;
    try {
        entry = static_cast<int16_t>(std::stoi(o.operands[1]));
    } catch (const std::exception&) {
        return usage();
    }
    control->let("SourceFile", o.operands[0]);
    std::vector<Variant> args{Variant(entry)};
    control->call("Files", args);
    // The window must be as large as the one the entry was made with: without --level, take
    // the level the entry records (the last field of FileProperties).
    if (!o.level) {
        const std::string properties = control->get("FileProperties").toString();
        control->let("Level", properties.substr(properties.find_last_of(',') + 1));
    }
    applyCommon(control, o);
    control->let("Destination", kvarc::folderPart(o.operands[2]));
    control->let("DecompressedFile", kvarc::namePart(o.operands[2]));
    control->call("Decompress");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        return usage();
    }
    try {
        // Registering rewrites the registry; a module registered before is used as it is.
        const std::string registered = container::registeredModule("KVPro.TresselPro");
        if (registered.empty() || !std::filesystem::exists(registered)) {
            container::registerBuiltModules();
        }
        container::HostedControl host("KVPro.TresselPro");
        const ObjectRef& control = host.object();
        auto bar = std::make_shared<kvarc::ProgressBar>(::isatty(STDERR_FILENO) != 0);
        control->set("Progress", bar);
        control->let("UsingClass", true);
        if (options->command == "add") {
            return add(control, *options);
        }
        if (options->command == "list") {
            return list(control, *options);
        }
        if (options->command == "extract") {
            return extract(control, *options);
        }
        return usage();
    } catch (const win::RuntimeError& e) {
        std::cerr << "error " << e.number() << ": " << e.description() << "\n";
        return 1;
    }
}
