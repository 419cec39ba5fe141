#pragma once
// Where the shell finds icon files and the suite's own icon libraries.

#include "platform/shell/IconFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace win {

// Name of the system icon library in the system directory.
inline constexpr const char* kSystemIconLibrary = "Shell32.dll";

// Copies the icon libraries built into buildShareDir (build/share/icons) into the suite root's
// system directory, replacing copies that differ in size or are older. Returns how many files
// were copied; raises nothing (a folder that cannot be read or written copies nothing).
int installSystemIcons(const std::filesystem::path& buildShareDir);

// The folder the build put the icon libraries in: $FORMWORK_ICON_DIR when set, otherwise
// share/icons beside the running program's bin folder.
std::filesystem::path builtIconDirectory();

namespace shell {

// The host path of an icon file named by a platform path; a bare name means the system
// directory's file of that name. Empty when the path cannot be mapped.
std::filesystem::path iconFileHostPath(const std::string& file);

// The parsed icon file a platform path names (through the cache), or null. The system icon
// library belongs to every system, so a root that lacks it gets the built one copied in on
// first use; other libraries (Tavisk.dll) arrive only through their installer or
// installSystemIcons.
std::shared_ptr<const IconFile> openIconFile(const std::string& file);

} // namespace shell
} // namespace win
