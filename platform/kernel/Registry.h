#pragma once
// The platform registry, kept in text files under the suite root (one file per root key).
// Keys are paths separated by "\", matched without regard to case; values are texts or 32-bit
// numbers; the unnamed value of a key is its default value (""). A handle that was closed, or
// never opened, gives ERROR_INVALID_HANDLE; a change that cannot be written to its file gives
// ERROR_ACCESS_DENIED (it stays in effect for this process and is written with the next change).

#include "platform/kernel/Handles.h"

#include <optional>
#include <string>
#include <vector>

namespace win {

inline const HKEY HKEY_CLASSES_ROOT{0x80000000u};
inline const HKEY HKEY_CURRENT_USER{0x80000001u};
inline const HKEY HKEY_LOCAL_MACHINE{0x80000002u};
inline const HKEY HKEY_USERS{0x80000003u};

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_KEY_DELETED = 1018; // an open handle whose key was deleted

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

LONG RegCreateKeyExA(HKEY parent, const std::string& subKey, HKEY* result);
LONG RegOpenKeyExA(HKEY parent, const std::string& subKey, HKEY* result);
LONG RegOpenKeyA(HKEY parent, const std::string& subKey, HKEY* result); // same as RegOpenKeyExA
LONG RegCloseKey(HKEY key);
LONG RegDeleteKeyA(HKEY parent, const std::string& subKey); // with its subkeys
LONG RegSetValueExA(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size);
LONG RegQueryValueExA(HKEY key, const std::string& name, DWORD* type, void* data, DWORD* size);
LONG RegDeleteValueA(HKEY key, const std::string& name);
LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size);

// Convenience for platform code: read or write a text value by full path.
std::optional<std::string> registryText(HKEY root, const std::string& subKey,
                                        const std::string& name);
bool setRegistryText(HKEY root, const std::string& subKey, const std::string& name,
                     const std::string& value);
std::optional<DWORD> registryNumber(HKEY root, const std::string& subKey, const std::string& name);
bool setRegistryNumber(HKEY root, const std::string& subKey, const std::string& name, DWORD value);
std::vector<std::string> registrySubKeys(HKEY root, const std::string& subKey);

} // namespace win
