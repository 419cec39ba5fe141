#pragma once
// ShellExecuteA: opens a file, folder or address with the desktop's program for it, or starts a
// program of the suite's Windows directory (or its system directory) as a process.
//
// Nothing is ever handed to a command interpreter: a program starts with an argument vector
// (its own path, then the parameters split at spaces), and a document, folder or address goes
// to the desktop's opener (xdg-open) as one argument, so no file name can change what runs.
// Launching needs a desktop (DISPLAY set, not a headless run, xdg-open found for documents).
// Without one, and whenever a test switched recording on, the request is recorded instead of
// carried out; a test reads what was asked from shellRequests().

#include "platform/kernel/Handles.h"

#include <string>
#include <vector>

namespace win {

using HINSTANCE = HMODULE;

// Results up to 32 are errors.
inline constexpr uint32_t SE_ERR_FNF = 2;      // file not found
inline constexpr uint32_t SE_ERR_PNF = 3;      // path not found
inline constexpr uint32_t SE_ERR_NOASSOC = 31; // no program for the file or the verb
inline constexpr uint32_t kShellExecuteOk = 42;

// showCommand takes the SW_ values of the window calls (SW_SHOWNORMAL); it is recorded and not
// otherwise used. operation: null or "" (the default verb), "open", "explore" (folders), "edit"
// and "print" (documents); others give SE_ERR_NOASSOC.
HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);

namespace shell {

struct ShellRequest {
    enum class Action { OpenWithDesktop, StartProgram };
    Action action = Action::OpenWithDesktop;
    std::string operation; // as asked ("" for the default verb)
    std::string file;      // as asked
    std::string parameters;
    std::string directory;
    int showCommand = 0;
    // What would run: the argument vector (no shell) and the working folder (host paths).
    std::vector<std::string> argv;
    std::string workingFolder;
};

// Switches recording on (launching nothing from then on) and forgets earlier requests; off goes
// back to launching where a desktop is present.
void recordShellRequests(bool on);
// The requests recorded so far, oldest first.
std::vector<ShellRequest> shellRequests();

} // namespace shell

} // namespace win
