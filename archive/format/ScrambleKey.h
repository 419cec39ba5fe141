#pragma once
// The scrambling key: a setting of the library, read when a control instance is created. Every
// writer and reader of a set of archives must use the same key.

#include <string>

namespace archive {

inline constexpr const char* kScrambleKeyRegistryPath = "Software\\KVPro\\TresselPro";
inline constexpr const char* kScrambleKeyValueName = "ScrambleKey";
inline constexpr size_t kMaxScrambleKeyLength = 255;

// The built-in key of 88 characters.
std::string defaultScrambleKey();

// HKEY_LOCAL_MACHINE\Software\KVPro\TresselPro, value ScrambleKey (text), cut at 255
// characters; the built-in key when the value is absent or empty.
std::string scrambleKeySetting();

} // namespace archive
