/*
 * Translates the platform's dialog requests into this library's dialogs and their results back
 * into platform answers. Once installed, each function builds a dialog for one request, runs it
 * and returns its answer; an empty optional from a file dialog is passed on as empty.
 */
#include "forms/commondialog/SystemDialogs.h"

#include "forms/commondialog/ColorDialog.h"
#include "forms/commondialog/FileDialog.h"
#include "platform/user/DialogProviders.h"

namespace forms::commondialog {

namespace {

std::optional<user::dialogs::FileAnswer> showFileDialog(const user::dialogs::FileRequest& r) {
    DialogSettings settings;
    settings.dialogTitle = r.title;
    for (const user::dialogs::FileFilter& f : r.filters) {
        // Rebuilds the bar-separated text that parseFilter() takes apart again, with a leading bar
        // on every entry but the first: "Text|*.txt" and then "|All|*.*".
        settings.filter += (settings.filter.empty() ? "" : "|") + f.description + "|" + f.patterns;
    }
    settings.filterIndex = r.filterIndex;
    settings.defaultExt = r.defaultExt;
    settings.initDir = r.initialDir;
    settings.fileName = r.fileName;
    settings.flags = static_cast<int32_t>(r.flags);
    FileDialog dialog(settings, r.save ? DialogKind::Save : DialogKind::Open);
    std::optional<DialogResult> result = dialog.run();
    if (!result) {
        return std::nullopt;
    }
    // The answer takes a list of paths, and this dialog supplies exactly one.
    return user::dialogs::FileAnswer{{result->path}, result->filterIndex};
}

std::optional<user::dialogs::ColorAnswer> showColorDialog(const user::dialogs::ColorRequest& r) {
    ColorDialog dialog(r);
    return dialog.run();
}

} // namespace

void installSystemDialogs() {
    user::dialogs::fileDialogs().install(showFileDialog);
    user::dialogs::colorDialogs().install(showColorDialog);
}

} // namespace forms::commondialog
