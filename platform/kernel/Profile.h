#pragma once
// Private-profile (INI) files: sections of key=value lines, names matched without regard to
// case. A relative file name is taken in the Windows directory.

#include "platform/kernel/Handles.h"

#include <string>

namespace win {

// Copies the value (or defaultValue) into buffer, NUL-terminated and cut to size-1 characters;
// returns the number of characters copied. A null section or key name copies the list of
// section or key names, each NUL-terminated, with a final extra NUL (a list cut to fit also ends
// in two NULs, and the count is then size - 2). A null file name means "win.ini".
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName);
// Writes or replaces key=value, creating the file (not its folder); a null key deletes the
// section, a null value deletes the key.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);
// The value's leading number (decimal, or hex after 0x; a sign is allowed), 0 when it has none,
// defaultValue when the key is missing or empty.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue,
                           const char* fileName);

} // namespace win
