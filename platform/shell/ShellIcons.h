#pragma once
// Icon extraction from files that hold icons (.ico files and icon libraries) and the icons the
// shell associates with a file. Icons come back as handles of the drawing layer; the caller
// destroys them with DestroyIcon. A bare file name ("Shell32.dll") is looked up in the system
// directory. Large and small icons have the display's sizes (largeIconSize(), smallIconSize():
// 32 and 16 pixels at 100 %), taken from the closest picture the file holds.

#include "platform/kernel/Handles.h"

#include <string>

namespace win {

using WORD = uint16_t;

// Extracts up to count icons starting at index (a negative index names the icon by resource
// id: -5 is the group with id 5) into large and small (either may be null), and returns how
// many icons were extracted. With index -1 and both arrays null it returns the number of icons
// in the file. A missing or damaged file gives 0.
UINT ExtractIconExA(const std::string& file, int index, HICON* large, HICON* small, UINT count);

// The large icon number index of the file; index 0xFFFFFFFF returns the number of icons as a
// handle value. 0 when there is no such icon.
HICON ExtractIconA(HMODULE instance, const std::string& file, UINT index);

// The icon of a file: its own icon number *index when it holds icons, otherwise the shell's
// icon for its type (and *index becomes that icon's number in the system icon library).
HICON ExtractAssociatedIconA(HMODULE instance, const std::string& path, WORD* index);

} // namespace win
