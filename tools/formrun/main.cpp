// formrun FORMFILE [--png FILE]
//
// Runs a form file: loads it with its controls and components, shows it and runs the message
// loop until the form is unloaded. With --png the run is headless: once the form has loaded and
// painted, its window is saved as a PNG and the program ends.

#include "container/ClassRegistry.h"
#include "forms/file/FormFile.h"
#include "forms/runtime/Form.h"
#include "forms/runtime/FormLoader.h"
#include "platform/kernel/RuntimeError.h"
#include "platform/user/DisplayLink.h"
#include "platform/user/User.h"
#ifdef FORMRUN_INTRINSIC_CONTROLS
#include "forms/controls/IntrinsicControls.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string form;
    std::string png;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            options.png = argv[++i];
        } else if (argv[i][0] == '-' || !options.form.empty()) {
            return false;
        } else {
            options.form = argv[i];
        }
    }
    return !options.form.empty();
}

// Lets the form and its controls paint everything that is pending.
void settle() {
    for (int round = 0; round < 8 && user::pumpPendingMessages() > 0; ++round) {
    }
}

int run(const Options& options) {
    container::registerBuiltModules();
#ifdef FORMRUN_INTRINSIC_CONTROLS
    forms::controls::registerIntrinsicControls();
#endif
    forms::LoadOptions load;
    load.onMissing = [](const forms::FormNode& node, const win::RuntimeError& e) {
        std::fprintf(stderr, "formrun: %s (%s) left out: %s\n", node.name.c_str(),
                     node.kind.c_str(), e.description().c_str());
    };
    load.onWarning = [](const forms::FormNode& node, const container::LoadWarning& w) {
        std::fprintf(stderr, "formrun: %s\n", forms::describeLoadWarning(node, w).c_str());
    };
    std::shared_ptr<forms::Form> form = forms::openForm(options.form, load);
    form->show();
    settle();
    if (!options.png.empty()) {
        win::RedrawWindow(form->hwnd(), nullptr, {},
                          win::RDW_INVALIDATE | win::RDW_ALLCHILDREN | win::RDW_UPDATENOW);
        settle();
        if (!user::link::saveSurfacePng(form->hwnd(), options.png)) {
            std::fprintf(stderr, "formrun: could not write %s\n", options.png.c_str());
            return 1;
        }
        form->unload();
        return 0;
    }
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
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: formrun FORMFILE [--png FILE]\n");
        return 2;
    }
    if (!options.png.empty()) {
        setenv("FORMWORK_DISPLAY", "headless", 1);
    }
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
