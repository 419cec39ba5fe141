#pragma once
// The command-line options by which any program built on the form host is driven headless:
//
//   --set CONTROL.PROP=VALUE     --call CONTROL.METHOD(ARGS)    --click CONTROL
//   --keys TEXT                  --advance MS                   --print CONTROL.PROP
//   --png FILE                   --answer DIALOG:ANSWER
//
// CONTROL is a control's name (with "(index)" for an element of a control array), a menu's
// name, or Me for the form. They run in order once the form shows (see FormScript).

#include <string>
#include <vector>

namespace forms::script {

struct ScriptStep {
    std::string option; // "--set", "--keys", ...
    std::string value;
};

// Takes the script option at argv[i] with its value into steps; returns how many arguments
// it used (0 when argv[i] is not a script option). Raises std::invalid_argument for an option
// whose value is missing or malformed (a key text not in the notation, a time that is not a
// number of milliseconds).
int takeScriptOption(int argc, char** argv, int i, std::vector<ScriptStep>& steps);

// The options as a usage text, one line each.
const char* scriptUsage();

} // namespace forms::script
