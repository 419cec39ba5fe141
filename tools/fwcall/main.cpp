// fwcall [--design] PROGID OP...
// A late-binding console for any control of the suite: creates the control through the
// container and runs each operation against its dispatch surface.

#include "container/CallText.h"
#include "container/ClassRegistry.h"
#include "container/Host.h"
#include "platform/kernel/RuntimeError.h"
#include "tools/fwcall/Monitor.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using container::Variant;

void printError(const win::RuntimeError& e) {
    std::printf("error %d: %s\n", e.number(), e.description().c_str());
}

// The text decides between set, for an object or Nothing, and let, for a plain value. Errors
// raised by the object are not caught here; main prints them and goes on with the next operation.
void runOp(container::Dispatch& object, const container::CallOp& op) {
    switch (op.kind) {
    case container::CallKind::Write: {
        if (op.valueText == "@monitor") {
            object.set(op.name, std::make_shared<fwcall::Monitor>());
        } else if (op.valueText == "Nothing") {
            object.set(op.name, nullptr);
        } else {
            // The value is handed over as it was written, so Max=5 passes the text 5; a number has
            // to be made of it on the other side of let.
            object.let(op.name, Variant(op.valueText));
        }
        break;
    }
    case container::CallKind::Read: {
        Variant v = object.get(op.name, op.args);
        std::printf("%s\n", container::formatValue(v).c_str());
        break;
    }
    case container::CallKind::Call: {
        // op is const, so the call gets its own copy of the arguments. Whatever it writes into
        // them is dropped, and only the return value is printed.
        std::vector<Variant> args = op.args;
        Variant v = object.call(op.name, args);
        // A method without a result prints nothing, whereas a read above prints a line even for an
        // empty value.
        if (!v.isEmpty()) {
            std::printf("%s\n", container::formatValue(v).c_str());
        }
        break;
    }
    }
}

int usage() {
    std::fprintf(stderr, "usage: fwcall [--design] PROGID OP...\n"
                         "  Name=Value     write a property (Value @monitor: a progress monitor)\n"
                         "  ?Name          print a property (?Name(args) for indexed ones)\n"
                         "  Method(args)   call a method; args: numbers, True, False, \"text\"\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int i = 1;
    bool design = false;
    if (i < argc && std::strcmp(argv[i], "--design") == 0) {
        design = true;
        ++i;
    }
    if (i >= argc) {
        return usage();
    }
    const char* progId = argv[i++];
    // Line buffering sends each line out as it ends, even into a pipe, so results and events keep
    // their place among the messages on the unbuffered stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    container::registerBuiltModules();

    std::unique_ptr<container::HostedControl> host;
    try {
        host = std::make_unique<container::HostedControl>(progId, !design);
    } catch (const win::RuntimeError& e) {
        printError(e);
        return 1;
    }
    // The reference is borrowed from host, which therefore has to stay alive until the last
    // operation has run.
    container::Dispatch& object = *host->object();
    // Connected before the first operation, so events raised while one runs are printed ahead of
    // its result.
    object.connect([](const container::EventInfo& event, std::span<Variant> args) {
        std::string line = "event " + event.name + "(";
        for (size_t a = 0; a < args.size(); ++a) {
            line += (a ? "," : "") + container::formatArgument(args[a]);
        }
        std::printf("%s)\n", line.c_str());
    });

    // A failed operation does not stop the ones after it; it only turns the exit code into 1.
    // Malformed text is reported on stderr, an error from the control on stdout.
    bool failed = false;
    for (; i < argc; ++i) {
        std::string error;
        auto op = container::parseCallOp(argv[i], error);
        if (!op) {
            std::fprintf(stderr, "fwcall: %s\n", error.c_str());
            failed = true;
            continue;
        }
        try {
            runOp(object, *op);
        } catch (const win::RuntimeError& e) {
            printError(e);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
