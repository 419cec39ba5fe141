// tallysample FORMFILE [--events] [script options]
//
// The status bar's sample form (statusbar/samples/statusbar.form) with its program: the help of
// the menu entry under the cursor shows in the status bar, Run drives the percent bar from 0 to
// 100, View switches the long date and the indicators. Without options it shows the form until
// it is closed (in a window when DISPLAY is set); with formrun's script options it runs them
// headless and ends.

#include "forms/script/FormProgram.h"
#include "statusbar/samples/SampleProgram.h"

int main(int argc, char** argv) {
    return forms::script::runFormProgram(
        argc, argv, {"tallysample", [](forms::Form& form) { statusbar::sample::connect(form); }});
}
