#pragma once
// The colour and file dialogs of the property page, through the platform's common dialogs
// (shown by the form host, or answered by script in headless runs). The file dialog remembers,
// library-wide, the last chosen file name and the folder the next dialog opens in.

#include "container/Variant.h"

#include <string>

namespace menus {

// Shows the colour dialog owned by the owner object's window; on OK the target's BackColor
// becomes the chosen colour and the result is true.
bool showColorDialog(const container::ObjectRef& owner, const container::ObjectRef& target);

// kind 1: open, otherwise save. filter holds description/pattern pairs separated by NULs. The
// chosen path, or empty text when cancelled or when no dialog can be shown.
std::string showFileDialog(const container::ObjectRef& owner, int kind, const std::string& title,
                           const std::string& initialName, const std::string& filter,
                           const std::string& defaultExt);

// What the file dialog remembers.
const std::string& lastChosenFileName();
const std::string& lastChosenFolder();
void forgetChosenFile();

} // namespace menus
