#pragma once
// Private-profile (INI) files: sections of key=value lines, names matched without regard to
// case. A relative file name is taken in the Windows directory.

#include <string>

#include "platform/kernel/Handles.h"

namespace win {

// Copies the value (or defaultValue) into buffer, NUL-terminated and cut to size-1 characters;
// returns the number of characters copied. An empty section or key name copies the list of
// section or key names, each NUL-terminated, with a final extra NUL.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName);
// Writes or replaces key=value; a null key deletes the section, a null value deletes the key.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                           const char* fileName);

} // namespace win
