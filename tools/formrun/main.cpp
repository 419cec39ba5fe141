// formrun FORMFILE [--events] [script options]
//
// Runs a form file: loads it with its controls and components and shows it. Without script
// options it runs the message loop until the form is unloaded (in a window when DISPLAY is
// set); --events prints the events of the form and everything on it meanwhile, one line each,
// as a script run does (real-window tests read them). With
// script options (see forms/script/ScriptOptions.h) the run is headless: the options run in
// order once the form shows, events and values are printed, and the program ends after them.

#include "forms/file/FormFile.h"
#include "forms/runtime/Form.h"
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

namespace {

struct Options {
    std::string form;
    bool events = false;
    std::vector<forms::script::ScriptStep> steps;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc;) {
        if (int used = forms::script::takeScriptOption(argc, argv, i, options.steps)) {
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
    for (int round = 0; round < 8 && user::pumpPendingMessages() > 0; ++round) {
    }
}

int run(const Options& options) {
    forms::script::startFormHost();
    forms::LoadOptions load;
    load.onMissing = [](const forms::FormNode& node, const win::RuntimeError& e) {
        std::fprintf(stderr, "formrun: %s (%s) left out: %s\n", node.name.c_str(),
                     node.kind.c_str(), e.description().c_str());
    };
    load.onWarning = [](const forms::FormNode& node, const container::LoadWarning& w) {
        std::fprintf(stderr, "formrun: %s\n", forms::describeLoadWarning(node, w).c_str());
    };
    std::shared_ptr<forms::Form> form = forms::openForm(options.form, load);
    if (!options.steps.empty()) {
        int errors = 0;
        {
            forms::script::FormScript script(*form);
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
    std::optional<forms::script::FormScript> watcher;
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

int usage(const char* problem) {
    if (problem != nullptr) {
        std::fprintf(stderr, "formrun: %s\n", problem);
    }
    std::fprintf(stderr, "usage: formrun FORMFILE [--events] [options]\n%s",
                 forms::script::scriptUsage());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            return usage(nullptr);
        }
    } catch (const std::invalid_argument& e) {
        return usage(e.what());
    }
    if (!options.steps.empty()) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return run(options);
    } catch (const forms::FormFileError& e) {
        std::fprintf(stderr, "formrun: %s: %s\n", options.form.c_str(), e.what());
    } catch (const win::RuntimeError& e) {
        std::fprintf(stderr, "formrun: run-time error %d: %s\n", e.number(),
                     e.description().c_str());
    }
    return 1;
}
