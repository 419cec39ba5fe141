#pragma once
// The program's main module as the platform reports it. Components ask for its file name to
// learn which host runs them; a host that plays another program's part (the form designer)
// names its image accordingly.

#include "platform/kernel/Handles.h"

#include <string>

namespace win {

// The main module's handle for a null name; 0 for any other name (no other module is known by
// name).
HMODULE GetModuleHandleA(const char* moduleName);
// The main module's full platform path, cut to size - 1 characters and a NUL when the buffer is
// too small (the result is then size). 0 for an unknown module or a zero size.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// "C:\FORMWORK\<program>.EXE" unless the host named its image.
std::string mainModulePath();
void setMainModulePath(std::string platformPath);

} // namespace win
