#pragma once
// The shell's own icons: number n of the system icon library in the system directory. When the
// library has not been installed the shell still answers, with a plain page or folder drawn
// here, so that callers asking for a file's icon always get one.

#include "platform/kernel/Handles.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/IconImage.h"

namespace win::shell {

HICON systemIcon(int index, int side);

// The stand-in picture used when the library is missing: a folder for the folder icons, a
// page for everything else.
IconImage fallbackIcon(int index, int side);

} // namespace win::shell
