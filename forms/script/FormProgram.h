#pragma once
// The main program of a program built on the form host: `NAME FORMFILE [--events] [script
// options]`. Loads the form with its controls and components and shows it. Without script
// options it runs the message loop until the form is unloaded (in a window when DISPLAY is set);
// --events prints the events of the form and everything on it meanwhile, one line each, as a
// script run does (real-window tests read them). With script options the run is headless: they
// run in order once the form shows, events and values are printed, and the program ends.

#include "forms/runtime/Form.h"

#include <functional>

namespace forms::script {

struct FormProgram {
    const char* name;
    // The program's own code, given the loaded form before it shows (handlers, for example).
    std::function<void(Form&)> connect;
};

// Exit code: 0, 1 when the form could not be loaded or a script step failed, 2 for bad options.
int runFormProgram(int argc, char** argv, const FormProgram& program);

} // namespace forms::script
