// formrun FORMFILE [--events] [script options]
//
// Runs a form file: loads it with its controls and components and shows it. Without script
// options it runs the message loop until the form is unloaded (in a window when DISPLAY is
// set); --events prints the events of the form and everything on it meanwhile. With script
// options (see forms/script/ScriptOptions.h) the run is headless: the options run in order once
// the form shows, events and values are printed, and the program ends after them.

#include "forms/script/FormProgram.h"

int main(int argc, char** argv) {
    return forms::script::runFormProgram(argc, argv, {"formrun", nullptr});
}
