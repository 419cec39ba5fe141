#pragma once
// The text form of one root key's tree, kept in <root>/registry/<root key>.reg:
//
//   [HKEY_CLASSES_ROOT\Plumet32.Plumet\CLSID]
//   @="{0A1B...}"
//   "Count"=dword:0000002a
//
// Every key has a bracketed line with its full path (so keys without values survive), followed by
// its values: @ is the default value, names and texts are quoted with \\ \" \n \r \t and \xHH
// escapes. Lines starting with ";" are comments. The file is outside data: a line that does not
// parse, or a key line for another root key, is skipped (with the values under it) and the rest
// is read as usual.

#include "platform/kernel/RegistryKey.h"

#include <string>
#include <string_view>

namespace win::kernel {

std::string formatRegistryText(std::string_view rootName, const RegistryKey& root);
RegistryKey parseRegistryText(std::string_view rootName, std::string_view text);

} // namespace win::kernel
