#pragma once
// The suite's root folder and the platform's view of drives and system folders.
//
// The root (environment variable FORMWORK_ROOT, default $XDG_DATA_HOME/formwork or
// ~/.local/share/formwork) holds the drive table (drives.ini), the registry files and the folders
// that drive letters map to. Drive C: maps to <root>/drive_c unless the drive table says
// otherwise; the Windows directory is C:\WINDOWS and its system directory C:\WINDOWS\SYSTEM.
// The drive table is a profile file with a [Drives] section of entries such as "D=/srv/data"
// (a relative folder is taken in the root); an edit to it takes effect on the next use.

#include "platform/kernel/Handles.h"

#include <filesystem>
#include <string>

namespace win {

// The root folder in force, created on first use together with the Windows and system
// directories. Raises RuntimeError 75 when it cannot be created.
std::filesystem::path suiteRoot();
// Points the platform at another root (tests give every run a fresh root), or back to the
// environment's choice when root is empty. Resets cached state such as the registry.
void setSuiteRoot(const std::filesystem::path& root);

// Turns a platform path into a host path: "C:\DATA\x.txt" through the drive table, "\x" on
// drive C:, "/home/ann/x" unchanged, "data\x.txt" in the current folder; both separators
// accepted. Components that already exist are matched without regard to case when the exact
// spelling is absent. Raises RuntimeError 76 for a drive the table does not name, 52 for an
// empty path.
std::filesystem::path hostPath(const std::string& platformPath);

// GetWindowsDirectoryA / GetSystemDirectoryA: copy the folder's platform path into buffer
// (NUL-terminated) and return its length, or the size needed when the buffer is too small.
UINT GetWindowsDirectoryA(char* buffer, UINT size);
UINT GetSystemDirectoryA(char* buffer, UINT size);
std::string windowsDirectory(); // "C:\WINDOWS"
std::string systemDirectory();  // "C:\WINDOWS\SYSTEM"

} // namespace win
