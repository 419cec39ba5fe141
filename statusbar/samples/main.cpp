// tallysample FORMFILE [script options]
//
// The status bar's sample form (statusbar/samples/statusbar.form) with its program: the help of
// the menu entry under the cursor shows in the status bar, Run drives the percent bar from 0 to
// 100, View switches the long date and the indicators. Without options it shows the form until
// it is closed (in a window when DISPLAY is set); with formrun's script options it runs them
// headless and ends.

#include "forms/runtime/Form.h"
#include "forms/runtime/FormLoader.h"
#include "forms/script/FormHost.h"
#include "forms/script/FormScript.h"
#include "forms/script/ScriptOptions.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/User.h"
#include "statusbar/samples/SampleProgram.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string form;
    std::vector<forms::script::ScriptStep> steps;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc;) {
        if (int used = forms::script::takeScriptOption(argc, argv, i, options.steps)) {
            i += used;
            continue;
        }
        if (argv[i][0] == '-' || !options.form.empty()) {
            return false;
        }
        options.form = argv[i++];
    }
    return !options.form.empty();
}

void settle() {
    for (int round = 0; round < 8 && user::pumpPendingMessages() > 0; ++round) {
    }
}

int run(const Options& options) {
    forms::script::startFormHost();
    forms::LoadOptions load;
    load.onWarning = [](const forms::FormNode& node, const container::LoadWarning& w) {
        std::fprintf(stderr, "tallysample: %s\n", forms::describeLoadWarning(node, w).c_str());
    };
    std::shared_ptr<forms::Form> form = forms::openForm(options.form, load);
    statusbar::sample::connect(*form);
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
        form->unload();
        return errors == 0 ? 0 : 1;
    }
    form->show();
    win::MSG msg;
    while (!form->unloaded() && win::GetMessageA(&msg, {}, 0, 0)) {
        win::TranslateMessage(&msg);
        win::DispatchMessageA(&msg);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            std::fprintf(stderr, "usage: tallysample FORMFILE [options]\n%s",
                         forms::script::scriptUsage());
            return 2;
        }
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "tallysample: %s\n", e.what());
        return 2;
    }
    if (!options.steps.empty()) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return run(options);
    } catch (const forms::FormFileError& e) {
        std::fprintf(stderr, "tallysample: %s: %s\n", options.form.c_str(), e.what());
    } catch (const win::RuntimeError& e) {
        std::fprintf(stderr, "tallysample: run-time error %d: %s\n", e.number(),
                     e.description().c_str());
    }
    return 1;
}
