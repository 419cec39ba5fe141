/*
 * Turns a command line into one run of a form and the outcome into an exit code. runFormProgram()
 * parses first, so bad options end with the usage text before the host starts. run() then loads
 * the form, hands it to the program's own code and takes one of two paths: with script steps a
 * FormScript drives the form, otherwise a message loop runs until the form is unloaded. Load and
 * run-time errors thrown on the way are printed by runFormProgram().
 */
#include "forms/script/FormProgram.h"

#include "forms/file/FormFile.h"
#include "forms/runtime/FormLoader.h"
#include "forms/script/FormHost.h"
#include "forms/script/FormScript.h"
#include "forms/script/ScriptOptions.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms::script {

namespace {

struct Options {
    std::string form;
    bool events = false;
    std::vector<ScriptStep> steps;
};

// False means the usage text is enough of an answer; a bad script option instead throws
// std::invalid_argument, whose text is printed above the usage.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc;) {
        // Tried first, so the value of a script option is consumed with it and never reaches the
        // '-' test below: "--keys -5" advances i by 2.
        if (int used = takeScriptOption(argc, argv, i, options.steps)) {
            i += used;
            continue;
        }
        if (std::string(argv[i]) == "--events") {
            options.events = true;
            ++i;
            continue;
        }
        if (argv[i][0] == '-' || !options.form.empty()) {
            return false;
        }
        options.form = argv[i++];
    }
    return !options.form.empty();
}

// Lets the form and its controls paint everything that is pending.
void settle() {
    // Ends at the first round that pumps nothing, and after eight rounds at the latest, so a form
    // that keeps producing messages cannot hold up the script.
    for (int round = 0; round < 8 && user::pumpPendingMessages() > 0; ++round) {
    }
}

int run(const FormProgram& program, const Options& options) {
    startFormHost();
    LoadOptions load;
    load.onMissing = [&](const FormNode& node, const win::RuntimeError& e) {
        std::fprintf(stderr, "%s: %s (%s) left out: %s\n", program.name, node.name.c_str(),
                     node.kind.c_str(), e.description().c_str());
    };
    load.onWarning = [&](const FormNode& node, const container::LoadWarning& w) {
        std::fprintf(stderr, "%s: %s\n", program.name, describeLoadWarning(node, w).c_str());
    };
    std::shared_ptr<Form> form = openForm(options.form, load);
    if (program.connect) {
        program.connect(*form);
    }
    if (!options.steps.empty()) {
        int errors = 0;
        {
            // The block destroys the script, which disconnects its printers, before unload()
            // below; the error count is copied out for that reason.
            FormScript script(*form);
            // Connected before show(), so events raised while the form is being shown are printed
            // too.
            script.watchEvents();
            form->show();
            settle();
            script.run(options.steps);
            errors = script.errors();
        }
        // Its components are told the form goes away (Terminate), as when the user closes it.
        form->unload();
        return errors == 0 ? 0 : 1;
    }
    // Declared after form, so it is destroyed first and never outlives the form it refers to.
    std::optional<FormScript> watcher;
    if (options.events) {
        watcher.emplace(*form);
        watcher->watchEvents();
    }
    form->show();
    win::MSG msg;
    while (!form->unloaded() && win::GetMessageA(&msg, {}, 0, 0)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    return 0;
}

int usage(const FormProgram& program, const char* problem) {
    if (problem != nullptr) {
        std::fprintf(stderr, "%s: %s\n", program.name, problem);
    }
    std::fprintf(stderr, "usage: %s FORMFILE [--events] [options]\n%s", program.name,
                 scriptUsage());
    return 2;
}

} // namespace

int runFormProgram(int argc, char** argv, const FormProgram& program) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            return usage(program, nullptr);
        }
    } catch (const std::invalid_argument& e) {
        return usage(program, e.what());
    }
    if (!options.steps.empty()) {
        // Has to come before run() starts the host; the last argument replaces a value already in
        // the environment.
        setenv("FORMWORK_DISPLAY", "headless", 1);
    }
    // Line buffering lets a reader on a pipe see each event line as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return run(program, options);
    } catch (const FormFileError& e) {
        std::fprintf(stderr, "%s: %s: %s\n", program.name, options.form.c_str(), e.what());
    } catch (const win::RuntimeError& e) {
        std::fprintf(stderr, "%s: run-time error %d: %s\n", program.name, e.number(),
                     e.description().c_str());
    }
    return 1;
}

} // namespace forms::script
