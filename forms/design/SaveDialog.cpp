// The designer's Save As asks for a file here, and nowhere else.

#include "forms/commondialog/FileDialog.h"
#include "forms/design/Designer.h"

#include <filesystem>

namespace forms::design {

std::optional<std::string> chooseFormFile(const std::string& current) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(current, ec);
    commondialog::DialogSettings settings;
    settings.dialogTitle = "Save Form As";
    settings.filter = "Form files (*.form)|*.form|All files (*.*)|*.*";
    settings.filterIndex = 1;
    settings.defaultExt = "form";
    settings.initDir = absolute.parent_path().string();
    settings.fileName = absolute.filename().string();
    // Writing over another file is confirmed by the designer itself, whichever way the name
    // came.
    settings.flags = commondialog::kPathMustExist | commondialog::kHideReadOnly;
    commondialog::FileDialog dialog(settings, commondialog::DialogKind::Save);
    if (std::optional<commondialog::DialogResult> result = dialog.run()) {
        return result->path;
    }
    return std::nullopt;
}

} // namespace forms::design
