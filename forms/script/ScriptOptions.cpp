/*
 * Recognises script options on the command line and stores each with its value as a step, in the
 * order given, which is the order they run in. Values are checked as they are read, and an
 * exception from here ends in the usage text before a form is loaded. FormScript::runStep()
 * compares the same option strings, so a new option needs an entry in kOptions, a branch there and
 * a line in the usage text.
 */
#include "forms/script/ScriptOptions.h"

#include "forms/script/KeyNotation.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace forms::script {

namespace {

constexpr const char* kOptions[] = {"--set",     "--call",  "--click", "--keys",
                                    "--advance", "--print", "--png",   "--answer"};

// Options without a branch here are accepted with any value, and a mistake in them shows when the
// step runs.
void check(std::string_view option, const std::string& value) {
    if (option == "--keys") {
        parseKeys(value);
    } else if (option == "--advance") {
        unsigned long ms = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The whole value has to be a number in range: "250" passes, "250ms" stops at the m.
        // FormScript::advance() relies on this when it converts the text again.
        if (ec != std::errc() || end != value.data() + value.size()) {
            throw std::invalid_argument("--advance wants milliseconds, not " + value);
        }
    } else if (option == "--set" && value.find('=') == std::string::npos) {
        throw std::invalid_argument("--set wants CONTROL.PROP=VALUE, not " + value);
    } else if (option == "--answer" && value.find(':') == std::string::npos) {
        throw std::invalid_argument("--answer wants DIALOG:ANSWER, not " + value);
    }
}

} // namespace

// Returns how many arguments were used, 2 or 0; on 0 the caller tries the argument as something
// else.
int takeScriptOption(int argc, char** argv, int i, std::vector<ScriptStep>& steps) {
    const std::string_view arg = argv[i];
    for (const char* option : kOptions) {
        if (arg != option) {
            continue;
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument(std::string(option) + " wants a value");
        }
        std::string value = argv[i + 1];
        check(arg, value);
        steps.push_back({std::string(arg), std::move(value)});
        return 2;
    }
    return 0;
}

const char* scriptUsage() {
    // A string literal, so the caller has nothing to free. It holds percent signs, so it must be
    // printed through "%s", not as a format.
    return "  --set CONTROL.PROP=VALUE    write a property (Me is the form)\n"
           "  --call CONTROL.METHOD(ARGS) call a method; ARGS: numbers, True, False, \"text\",\n"
           "                              Me or a control's name\n"
           "  --click CONTROL             click a control (a menu: choose it)\n"
           "  --keys TEXT                 type keys: abc, {ENTER}, {ESC}, {TAB}, {DOWN 3}, {F10},\n"
           "                              %f (Alt+F), ^c (Ctrl+C), +x (Shift+X), {{} {}} {+}\n"
           "  --advance MS                move the clock on (timers fire)\n"
           "  --print CONTROL.PROP        print a property's value\n"
           "  --png FILE                  save a picture of the whole screen\n"
           "  --answer DIALOG:ANSWER      answer the next system dialog of that kind\n"
           "                              (file:PATH, color:&HBBGGRR&, or DIALOG:cancel)\n";
}

} // namespace forms::script
